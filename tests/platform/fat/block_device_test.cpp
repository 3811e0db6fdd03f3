// The sector seam: every range is checked against the medium before it is
// touched; read errors of one FAT copy are covered by the next copy.

#include <gtest/gtest.h>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/host_medium.h"
#include "platform/fat/memory_block_device.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/recording_medium.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

void ExpectRangesChecked(fat::BlockDevice& device, std::uint64_t sectors)
{
    std::vector<std::uint8_t> buffer(device.SectorSize() * 2);
    EXPECT_EQ(device.SectorCount(), sectors);
    EXPECT_EQ(device.Read(sectors - 1, 1, buffer.data()), fat::DeviceStatus::Ok);
    EXPECT_EQ(device.Read(sectors, 1, buffer.data()), fat::DeviceStatus::BadParameter);
    EXPECT_EQ(device.Read(sectors - 1, 2, buffer.data()), fat::DeviceStatus::BadParameter);
    EXPECT_EQ(device.Read(~std::uint64_t(0), 2, buffer.data()), fat::DeviceStatus::BadParameter);
    EXPECT_EQ(device.Write(sectors, 1, buffer.data()), fat::DeviceStatus::BadParameter);
    EXPECT_EQ(device.Write(sectors - 1, 1, buffer.data()), fat::DeviceStatus::Ok);
    EXPECT_EQ(device.SetSectorSize(1000), fat::DeviceStatus::BadParameter);
    EXPECT_EQ(device.SetSectorSize(8192), fat::DeviceStatus::BadParameter);
    EXPECT_EQ(device.SetSectorSize(1024), fat::DeviceStatus::Ok);
    EXPECT_EQ(device.SectorCount(), sectors / 2);
    EXPECT_EQ(device.Read(sectors / 2, 1, buffer.data()), fat::DeviceStatus::BadParameter);
}

TEST(BlockDevice, MemoryDeviceChecksEveryRange)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(100 * 512 + 100);
    fat::MemoryBlockDevice device(bytes);
    ExpectRangesChecked(device, 100);
    fat::MemoryBlockDevice readOnly(bytes, true);
    std::vector<std::uint8_t> buffer(512);
    EXPECT_EQ(readOnly.Write(0, 1, buffer.data()), fat::DeviceStatus::WriteProtected);
    EXPECT_EQ(readOnly.Write(100, 1, buffer.data()), fat::DeviceStatus::BadParameter);
}

TEST(BlockDevice, HostFileDeviceChecksEveryRange)
{
    TempDirectory temp;
    std::string path = temp.File("medium.img");
    WriteHostBytes(path, std::vector<std::uint8_t>(100 * 512, 0x11));
    std::unique_ptr<fat::BlockDevice> device;
    ASSERT_EQ(fat::OpenHostBlockDevice(path, device), fat::DeviceStatus::Ok);
    EXPECT_FALSE(device->IsWriteProtected());
    ExpectRangesChecked(*device, 100);
    EXPECT_EQ(device->Sync(), fat::DeviceStatus::Ok);
    EXPECT_EQ(ReadHostBytes(path).size(), 100u * 512);

    std::unique_ptr<fat::BlockDevice> missing;
    EXPECT_EQ(fat::OpenHostBlockDevice(temp.File("none.img"), missing), fat::DeviceStatus::NotReady);
    EXPECT_EQ(fat::OpenHostBlockDevice(temp.Path(), missing), fat::DeviceStatus::NotReady);
    fat::HostMediumSource source(temp.Path());
    fat::MediumIdentity identity;
    EXPECT_EQ(source.Probe(identity), fat::DeviceStatus::NotReady);
}

TEST(BlockDevice, UnreadableFatSectorIsTakenFromTheSecondCopy)
{
    TempDirectory temp;
    std::string image = temp.File("disk.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("1.44M"), ""));
    std::string content = PatternContent(100000, 5);
    ASSERT_TRUE(MtoolsImage(image).WriteFile("\\LONG.DAT", content));
    auto log = std::make_shared<DeviceLog>();
    log->unreadable = {1, 2, 3};  // the start of the first FAT copy
    fat::FatDrive drive(std::make_unique<RecordingMediumSource>(std::make_unique<fat::HostMediumSource>(image), log));
    std::string read;
    ASSERT_EQ(ReadWholeFile(drive, "\\LONG.DAT", read), dos::error::None);
    EXPECT_TRUE(read == content);

    // A sector unreadable in every copy is a read fault.
    log->unreadable.insert({10, 11, 12});
    EXPECT_EQ(ReadWholeFile(drive, "\\LONG.DAT", read), dos::error::ReadFault);
    // So is an unreadable directory sector.
    log->unreadable = {19};
    std::vector<dos::DirectoryEntry> entries;
    EXPECT_EQ(ListDirectory(drive, "\\*.*", 0, entries), dos::error::ReadFault);
}

}  // namespace
}  // namespace dw::test
