// Process state of the DOS calls: current drive and directories, file
// handles, the PATH variable.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "temporary_drives.h"

namespace dos {
namespace {

using testing::TemporaryDrives;

class DosCallsTest : public ::testing::Test {
protected:
    TemporaryDrives drives;
    std::string Host(const std::string& relative) const { return drives.HostC() + "/" + relative; }

    void StartIn(const std::string& hostDirectory)
    {
        ASSERT_EQ(chdir(hostDirectory.c_str()), 0);
        ResetProcessState();
    }
};

TEST_F(DosCallsTest, StartsInTheDriveThatShowsTheHostDirectory)
{
    TemporaryDrives::MakeHostDirectory(Host("diskwrt/Data files"));
    drives.Link('z', "/");
    StartIn(Host("diskwrt/Data files"));
    EXPECT_EQ(GetCurrentDrive(), 'C');  // c: holds it more closely than z:
    std::string directory;
    ASSERT_EQ(GetCurrentDirectory('C', directory), error::None);
    EXPECT_EQ(directory, "DISKWRT\\DATAFI~1");
    ASSERT_EQ(GetCurrentDirectory(0, directory), error::None);
    EXPECT_EQ(directory, "DISKWRT\\DATAFI~1");
    std::string full;
    ASSERT_EQ(FullPath("DW.INI", full), error::None);
    EXPECT_EQ(full, "C:\\DISKWRT\\DATAFI~1\\DW.INI");

    drives.Unlink('c');
    StartIn(Host("diskwrt"));
    EXPECT_EQ(GetCurrentDrive(), 'Z');
    ASSERT_EQ(GetCurrentDirectory('Z', directory), error::None);
    EXPECT_EQ(full.empty(), false);
    EXPECT_NE(directory.find("DISKWRT"), std::string::npos);
}

TEST_F(DosCallsTest, ADirectoryNoDriveShowsStartsAtTheRootOfC)
{
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/elsewhere");
    StartIn(drives.Root() + "/elsewhere");
    EXPECT_EQ(GetCurrentDrive(), 'C');
    std::string directory = "x";
    ASSERT_EQ(GetCurrentDirectory('C', directory), error::None);
    EXPECT_EQ(directory, "");
}

TEST_F(DosCallsTest, EachDriveKeepsItsOwnCurrentDirectory)
{
    TemporaryDrives::MakeHostDirectory(Host("one/two"));
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/d/other");
    drives.Link('d', drives.Root() + "/d");
    ASSERT_EQ(ChangeDirectory("C:\\ONE\\TWO"), error::None);
    ASSERT_EQ(ChangeDirectory("D:OTHER"), error::None);
    EXPECT_EQ(GetCurrentDrive(), 'C');  // changing a directory does not change the drive
    ASSERT_EQ(ChangeDirectory(".."), error::None);
    std::string directory;
    ASSERT_EQ(GetCurrentDirectory('C', directory), error::None);
    EXPECT_EQ(directory, "ONE");
    ASSERT_EQ(GetCurrentDirectory('D', directory), error::None);
    EXPECT_EQ(directory, "OTHER");
    ASSERT_EQ(SetCurrentDrive('d'), error::None);
    std::string full;
    ASSERT_EQ(FullPath("X.TXT", full), error::None);
    EXPECT_EQ(full, "D:\\OTHER\\X.TXT");
    ASSERT_EQ(FullPath("C:X.TXT", full), error::None);
    EXPECT_EQ(full, "C:\\ONE\\X.TXT");
    EXPECT_EQ(ChangeDirectory("C:\\NOPE"), error::PathNotFound);
    TemporaryDrives::WriteHostFile(Host("file.txt"), "");
    EXPECT_EQ(ChangeDirectory("C:\\FILE.TXT"), error::PathNotFound);
    ASSERT_EQ(GetCurrentDirectory('C', directory), error::None);
    EXPECT_EQ(directory, "ONE");
}

TEST_F(DosCallsTest, DirectoriesAreLimitedToTheDosCurrentDirectoryLength)
{
    // 2 + 6 * 9 + 10 = 66 characters reach the limit; one more level is refused.
    std::string dos = "C:";
    std::string host = drives.HostC();
    for (int level = 0; level < 7; ++level) {
        const std::string name = level < 6 ? "DDDDDDD" + std::to_string(level) : "DDDDD6.XY";
        dos += "\\" + name;
        ASSERT_EQ(MakeDirectory(dos), error::None) << dos;
        host += "/" + name;
    }
    ASSERT_EQ(dos.size(), MaxDirectoryLength);
    EXPECT_EQ(ChangeDirectory(dos), error::None);
    EXPECT_EQ(MakeDirectory(dos + "\\E"), error::PathNotFound);
    TemporaryDrives::MakeHostDirectory(host + "/E");
    EXPECT_EQ(ChangeDirectory(dos + "\\E"), error::PathNotFound);
    FileHandle handle = 0;
    ASSERT_EQ(Create(dos + "\\FILE.TXT", 0, handle), error::None);  // files may reach 79
    Close(handle);
}

TEST_F(DosCallsTest, HandlesAreBounded)
{
    TemporaryDrives::WriteHostFile(Host("shared.txt"), "x");
    std::vector<FileHandle> handles;
    for (std::size_t i = 0; i < MaxOpenFiles; ++i) {
        FileHandle handle = 0;
        ASSERT_EQ(Open("C:\\SHARED.TXT", OpenMode::Read, handle), error::None) << i;
        EXPECT_GE(handle, FirstFileHandle);
        handles.push_back(handle);
    }
    FileHandle extra = 0;
    EXPECT_EQ(Open("C:\\SHARED.TXT", OpenMode::Read, extra), error::TooManyOpenFiles);
    TemporaryDrives::WriteHostFile(Host("keep.txt"), "keep me");
    EXPECT_EQ(Create("C:\\KEEP.TXT", 0, extra), error::TooManyOpenFiles);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("keep.txt")), "keep me");  // not truncated
    ASSERT_EQ(Close(handles[17]), error::None);
    ASSERT_EQ(Open("C:\\SHARED.TXT", OpenMode::Read, extra), error::None);
    EXPECT_EQ(extra, handles[17]);  // the lowest free handle is reused
    for (FileHandle handle : handles)
        Close(handle);

    char byte = 0;
    std::size_t done = 0;
    for (FileHandle bad : {0, -1, 4, FirstFileHandle, 100000}) {
        EXPECT_EQ(Read(bad, &byte, 1, done), error::InvalidHandle) << bad;
        EXPECT_EQ(Close(bad), error::InvalidHandle) << bad;
    }
}

TEST_F(DosCallsTest, PathVariableShowsHostDirectoriesUnderTheirDrives)
{
    TemporaryDrives::MakeHostDirectory(Host("bin"));
    TemporaryDrives::MakeHostDirectory(Host("Local Tools/bin"));
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/unmapped");
    const std::string saved = getenv("PATH") ? getenv("PATH") : "";
    const std::string path = Host("bin") + ":" + drives.Root() + "/unmapped:relative/bin::" + Host("Local Tools/bin") +
                             ":" + Host("missing") + ":" + Host("bin");
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(GetPathVariable(), "C:\\BIN;C:\\LOCALT~1\\BIN");
    drives.Link('z', "/");
    setenv("PATH", (drives.Root() + "/unmapped").c_str(), 1);
    const std::string dosPath = GetPathVariable();
    EXPECT_EQ(dosPath.substr(0, 3), "Z:\\");
    EXPECT_NE(dosPath.find("\\UNMAPPED"), std::string::npos);
    setenv("PATH", saved.c_str(), 1);
}

TEST_F(DosCallsTest, TodayIsAPlausibleDate)
{
    const CalendarDate today = GetDate();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
    EXPECT_LE(today.dayOfWeek, 6);
}

}  // namespace
}  // namespace dos
