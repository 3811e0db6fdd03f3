// The start directory: the current directory of the current drive,
// upper-cased, as a DOS path.

#include "app/start_directory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

TEST(StartDirectory, TheCurrentDirectoryAsADosPath) {
    TemporaryDrives drives;
    TemporaryDrives::MakeHostDirectory(drives.HostC() + "/diskwrt");
    ASSERT_EQ(chdir((drives.HostC() + "/diskwrt").c_str()), 0);
    dos::ResetProcessState();
    EXPECT_EQ(app::ReadStartDirectory(), "C:\\DISKWRT");
}

TEST(StartDirectory, TheRootOfADrive) {
    TemporaryDrives drives;
    EXPECT_EQ(app::ReadStartDirectory(), "C:\\");
}

TEST(StartDirectory, ADirectoryNoHardDiskShowsIsTheFirstDrive) {
    // Only floppy drives: the program finds itself on A:.
    TemporaryDrives drives;
    drives.Unlink('c');
    drives.Link('a', dos::EmptyDriveTarget);
    dos::ResetProcessState();
    EXPECT_EQ(app::ReadStartDirectory(), "A:\\");
}

TEST(StartDirectory, SetForTheStore) {
    app::SetStartDirectory("C:\\DISKWRT");
    EXPECT_EQ(app::StartDirectory(), "C:\\DISKWRT");
}

}  // namespace
