// Writing a small host file whole: it replaces the earlier file with exactly
// the new bytes and leaves no part file; where it cannot be written, the
// earlier file stays as it was and nothing is left beside it.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/hostfile/whole_file.h"
#include "tests/support/temp_directory.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::size_t EntriesIn(const std::string& folder) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(WholeFileTest, ReplacesTheEarlierFileAndLeavesNoPartFile) {
    dw::test::TempDirectory folder;
    const std::string path = folder.File("printing");
    ASSERT_EQ(hostfile::WriteWholeFile(path, "label-sheet=A4\nlisting-sheet=Letter\n"), 0);
    ASSERT_EQ(hostfile::WriteWholeFile(path, "label-sheet=Letter\n"), 0);
    EXPECT_EQ(Contents(path), "label-sheet=Letter\n");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(WholeFileTest, AFailedWriteKeepsTheEarlierFileAndLeavesNothingBeside) {
    dw::test::TempDirectory folder;
    const std::string path = folder.File("taken");
    // A folder in the file's place cannot be renamed over.
    std::filesystem::create_directory(path);
    EXPECT_EQ(hostfile::WriteWholeFile(path, "bytes"), EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);

    EXPECT_EQ(hostfile::WriteWholeFile(folder.File("no such folder/file"), "bytes"), ENOENT);
}

}  // namespace
