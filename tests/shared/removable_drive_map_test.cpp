// The RemovableDriveMap from a dosdevices folder: a letter where the drive
// is a floppy drive (with or without a medium), '#' for hard disks and
// letters without a drive.

#include "shared/removable_drive_map.h"

#include <gtest/gtest.h>

#include "platform/dos/drive_table.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

TEST(RemovableDriveMap, LettersOfTheFloppyDrivesOnly) {
    TemporaryDrives drives;
    TemporaryDrives::WriteHostFile(drives.Root() + "/floppy.img", std::string(1474560, '\0'));
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/data");
    drives.Link('a', dos::EmptyDriveTarget);
    drives.Link('b', drives.Root() + "/floppy.img");
    drives.Link('d', drives.Root() + "/gone.img");  // a missing target: an empty drive
    drives.Link('e', drives.Root() + "/data");
    drives.Link('z', "/");
    drives.Link('x', "/dev/null");  // a device: a drive holding an unknown medium

    const std::string map = shared::BuildRemovableDriveMap();
    EXPECT_EQ(map, "AB#D###################X##");
    EXPECT_EQ(map.size(), 26u);
}

TEST(RemovableDriveMap, KeptForTheWholeRun) {
    EXPECT_EQ(shared::RemovableDriveMap(), std::string(26, '#'));
    shared::SetRemovableDriveMap("AB");
    EXPECT_EQ(shared::RemovableDriveMap(), "AB########################");
}

}  // namespace
