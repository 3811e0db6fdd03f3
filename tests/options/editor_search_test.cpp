// Where the user-defaults dialog finds the editor the user typed: the
// current directory, a full path, or below a directory of the PATH.

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "options/editor_search.h"
#include "platform/dos/dos.h"
#include "temporary_drives.h"
#include "tests/support/test_name.h"

namespace options {
namespace {

struct EditorCase {
    const char* typed;
    bool found;
    const char* why;
};

using dw::test::TestNameOf;

// Names each case after why it holds, so the test list reads as the rules.
void PrintTo(const EditorCase& c, std::ostream* out) { *out << TestNameOf(c.why); }

class EditorSearchTest : public ::testing::TestWithParam<EditorCase> {
protected:
    void SetUp() override {
        using dos::testing::TemporaryDrives;
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/work");
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/work/subdir");
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/edit");
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/tools");
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/empty");
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/tools/notes.exe");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/work/local.exe", "x");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/edit/myed.exe", "x");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/tools/pe.exe", "x");
        ASSERT_EQ(dos::ChangeDirectory("C:\\WORK"), dos::error::None);
    }
    dos::testing::TemporaryDrives drives_;
};

constexpr const char* PathVariable = "C:\\EMPTY;;C:\\TOOLS\\;C:\\";

TEST_P(EditorSearchTest, FindsTheEditorAsTyped) {
    const EditorCase& c = GetParam();
    EXPECT_EQ(EditorProgramExists(c.typed, PathVariable), c.found) << c.typed << ": " << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSearchTest,
    ::testing::Values(EditorCase{"LOCAL.EXE", true, "in the current directory"},
                      EditorCase{"local.exe", true, "DOS names ignore case"},
                      EditorCase{"PE.EXE", true, "on the PATH"},
                      EditorCase{"C:\\EDIT\\MYED.EXE", true, "a full path is tested as it is"},
                      EditorCase{"..\\EDIT\\MYED.EXE", true, "a relative path from the current directory"},
                      EditorCase{"MYED.EXE", false, "neither here nor on the PATH"},
                      EditorCase{"EDIT\\MYED.EXE", true, "a path below a directory of the PATH is found there"},
                      EditorCase{"\\PE.EXE", false, "a path from the root is not searched on the PATH"},
                      EditorCase{"C:PE.EXE", false, "a text with a drive is not searched on the PATH"},
                      EditorCase{"C:\\TOOLS\\NONE.EXE", false, "a full path that does not exist"},
                      EditorCase{"SUBDIR", false, "a directory is not a program"},
                      EditorCase{"NOTES.EXE", false, "a directory on the PATH is not a program"},
                      EditorCase{"*.EXE", false, "wildcards name no one file"},
                      EditorCase{"", false, "an empty text names nothing"},
                      EditorCase{"Q:\\PE.EXE", false, "a drive that does not exist"}));

TEST(EditorSearchWithoutPath, AnEmptyPathFindsOnlyTheCurrentDirectory) {
    dos::testing::TemporaryDrives drives;
    dos::testing::TemporaryDrives::WriteHostFile(drives.HostC() + "/here.exe", "x");
    EXPECT_TRUE(EditorProgramExists("HERE.EXE", ""));
    EXPECT_FALSE(EditorProgramExists("THERE.EXE", ""));
}

}  // namespace
}  // namespace options
