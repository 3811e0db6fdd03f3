// A file that a handle holds open on a host drive is not deleted, emptied or
// renamed, under whichever name or drive letter it is reached.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "platform/dos/dos.h"
#include "temporary_drives.h"

namespace dos {
namespace {

using testing::TemporaryDrives;

constexpr const char* Content = "catalogue records";

enum class HeldBy { Reading, Writing, Creating };

struct HeldFileCase {
    const char* name;
    const char* hostName;     // the held file's host name in C:'s directory
    const char* heldPath;     // the DOS path the handle was opened under
    HeldBy heldBy;
    const char* changedPath;  // the DOS path then deleted, created and renamed
};

void PrintTo(const HeldFileCase& held, std::ostream* out)
{
    *out << held.name;
}

class HostOpenFilesTest : public ::testing::TestWithParam<HeldFileCase> {
protected:
    TemporaryDrives drives;
    std::string Host(const std::string& relative) const { return drives.HostC() + "/" + relative; }
};

DosError Hold(const HeldFileCase& held, FileHandle& handle)
{
    switch (held.heldBy) {
    case HeldBy::Reading:
        return Open(held.heldPath, OpenMode::Read, handle);
    case HeldBy::Writing:
        return Open(held.heldPath, OpenMode::Write, handle);
    case HeldBy::Creating:
        break;
    }
    if (DosError error = Create(held.heldPath, 0, handle))
        return error;
    std::size_t done = 0;
    return Write(handle, Content, std::char_traits<char>::length(Content), done);
}

TEST_P(HostOpenFilesTest, AHeldFileIsNeitherDeletedEmptiedNorRenamed)
{
    const HeldFileCase& held = GetParam();
    TemporaryDrives::WriteHostFile(Host(held.hostName), Content);
    ASSERT_EQ(link(Host(held.hostName).c_str(), Host("hardlink.dat").c_str()), 0);
    drives.Link('d', drives.HostC());
    drives.Link('e', drives.Root());

    const std::string renamed = std::string(held.changedPath, 3) + "RENAMED.DAT";
    FileHandle handle = 0;
    ASSERT_EQ(Hold(held, handle), error::None);
    EXPECT_EQ(Delete(held.changedPath), error::AccessDenied);
    FileHandle created = 0;
    EXPECT_EQ(Create(held.changedPath, 0, created), error::AccessDenied);
    EXPECT_EQ(Rename(held.changedPath, renamed), error::AccessDenied);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host(held.hostName)), Content);
    EXPECT_FALSE(TemporaryDrives::HostExists(Host("RENAMED.DAT")));

    ASSERT_EQ(Close(handle), error::None);
    EXPECT_EQ(Rename(held.changedPath, renamed), error::None);
    EXPECT_EQ(Delete(renamed), error::None);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostOpenFilesTest,
    ::testing::Values(
        HeldFileCase{"SameName", "DWFILES.DAT", "C:\\DWFILES.DAT", HeldBy::Reading, "C:\\DWFILES.DAT"},
        HeldFileCase{"OpenForWriting", "DWFILES.DAT", "C:\\DWFILES.DAT", HeldBy::Writing, "C:\\DWFILES.DAT"},
        HeldFileCase{"JustCreated", "DWFILES.DAT", "C:\\DWFILES.DAT", HeldBy::Creating, "C:\\DWFILES.DAT"},
        HeldFileCase{"OtherHostCase", "DwFiles.dat", "C:\\dwfiles.dat", HeldBy::Reading, "C:\\DWFILES.DAT"},
        HeldFileCase{"ShortAlias", "Catalogue files.dat", "C:\\CATALO~1.DAT", HeldBy::Reading, "C:\\CATALO~1.DAT"},
        HeldFileCase{"AnotherDriveOfTheDirectory", "DWFILES.DAT", "C:\\DWFILES.DAT", HeldBy::Reading,
                     "D:\\DWFILES.DAT"},
        HeldFileCase{"ADriveOfAnOuterDirectory", "DWFILES.DAT", "E:\\C\\DWFILES.DAT", HeldBy::Writing,
                     "C:\\DWFILES.DAT"},
        HeldFileCase{"AnotherHostNameOfTheFile", "DWFILES.DAT", "C:\\DWFILES.DAT", HeldBy::Reading,
                     "C:\\HARDLINK.DAT"}),
    [](const ::testing::TestParamInfo<HeldFileCase>& param) { return std::string(param.param.name); });

TEST(HostOpenFiles, TheRefusalLastsUntilTheLastHandleClosesAndCoversThatFileAlone)
{
    TemporaryDrives drives;
    TemporaryDrives::WriteHostFile(drives.HostC() + "/DWLIB.DAT", "libraries");
    TemporaryDrives::WriteHostFile(drives.HostC() + "/DWBOX.DAT", "boxes");
    FileHandle first = 0;
    FileHandle second = 0;
    ASSERT_EQ(Open("C:\\DWLIB.DAT", OpenMode::Read, first), error::None);
    ASSERT_EQ(Open("C:\\DWLIB.DAT", OpenMode::ReadWrite, second), error::None);
    EXPECT_EQ(Delete("C:\\DWBOX.DAT"), error::None);

    ASSERT_EQ(Close(first), error::None);
    EXPECT_EQ(Delete("C:\\DWLIB.DAT"), error::AccessDenied);
    ASSERT_EQ(Close(second), error::None);
    FileHandle created = 0;
    ASSERT_EQ(Create("C:\\DWLIB.DAT", 0, created), error::None);
    ASSERT_EQ(Close(created), error::None);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(drives.HostC() + "/DWLIB.DAT"), "");
    EXPECT_EQ(Delete("C:\\DWLIB.DAT"), error::None);
}

}  // namespace
}  // namespace dos
