// The names and directories a transfer puts together come from floppies
// and from DWFILES.DAT: only plain 8.3 names form paths, and a path that
// does not fit is refused, never cut.

#include <gtest/gtest.h>

#include <string>

#include "diskview/transfer_paths.h"

namespace diskview_test {
namespace {

using diskview::IsPlainFileName;
using diskview::PathInDirectory;
using diskview::RelativeDirectory;

TEST(TransferPathsTest, OnlyPlainEightThreeNamesArePlain) {
    for (const char* name : {"README.TXT", "A", "LONGNAME.TX", "X.Y", "NO_EXT", "$~!#.%&'", "DWMARK.DAT  ",
                             "AUNT .TXT", "README  "}) {
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "..\\X.TXT", "A\\B", "C:X", "A/B", "*.TXT", "NINECHARS.TXT",
                             "A.TXTX", "A.B.C", " ", "A B", ".. ", ". ", "  .TXT", "A B.TXT  ", "..\\X.TXT  ", "NINECHARS  .TXT", "*.TXT  "}) {
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    }
}

TEST(TransferPathsTest, TheRelativeDirectoryIsAChainOfPlainNames) {
    EXPECT_EQ(RelativeDirectory(" :\\"), "");
    EXPECT_EQ(RelativeDirectory(" :\\LETTERS\\1993"), "LETTERS\\1993");
    EXPECT_EQ(RelativeDirectory("C:\\SRC"), "SRC");
    for (const char* damaged : {" :", "LETTERS", " :\\..", " :\\LETTERS\\..\\..", " :\\A\\\\B", " :\\A\\"}) {
        EXPECT_EQ(RelativeDirectory(damaged), std::nullopt) << damaged;
    }
}

TEST(TransferPathsTest, APathThatDoesNotFitIsRefusedNotCut) {
    std::string directory = "B:\\";
    for (char letter : std::string("ABCDEF")) directory += std::string(8, letter) + "\\";
    directory += "GGGGGGGG\\HH";
    ASSERT_EQ(directory.size(), 68u);
    // Cut to 79 characters, "...\LONGNAME.TX" would name another file.
    EXPECT_EQ(PathInDirectory(directory, "LONGNAME.TX"), std::nullopt);
    EXPECT_EQ(PathInDirectory(directory, "LONGNAME.T"), directory + "\\LONGNAME.T");
    EXPECT_EQ(PathInDirectory("B:\\", "..\\EVIL.TXT"), std::nullopt);
    EXPECT_EQ(PathInDirectory("B:\\", "README.TXT"), "B:\\README.TXT");
    EXPECT_EQ(PathInDirectory("B:\\DEST\\", "README.TXT"), "B:\\DEST\\README.TXT");
    EXPECT_EQ(PathInDirectory("B:\\", "DWMARK.DAT  "), "B:\\DWMARK.DAT") << "the blanks DOS drops";
}

}  // namespace
}  // namespace diskview_test
