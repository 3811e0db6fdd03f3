// The driver on a kernel block device (a loop device standing in for a real
// drive): a write the device refuses is reported, never taken for success;
// a device whose blocks are larger than the floppy's sectors is read and
// written whole blocks at a time, its other sectors kept; the node's times
// say nothing of the floppy.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fat/fat_drive.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/loop_device.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

// A floppy on a loop device with a job's file open on it, its first part written.
class LoopDeviceDrive : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("1.44M"), "LOOP"));
        loop = std::make_unique<LoopDevice>(image);
        if (!loop->Attached())
            GTEST_SKIP() << loop->Failure();
        drive = fat::MakeFatDrive(loop->Path());
        ASSERT_EQ(drive->Create("\\JOB.DAT", 0, file), dos::error::None);
        ASSERT_EQ(file->Write(part.data(), part.size(), done), dos::error::None);
    }

    TempDirectory temp;
    const std::string image = temp.File("drive.img");
    std::unique_ptr<LoopDevice> loop;
    std::unique_ptr<dos::DriveBackend> drive;
    std::unique_ptr<dos::BackendFile> file;
    const std::string part = PatternContent(8192, 1);
    std::size_t done = 0;
};

TEST_F(LoopDeviceDrive, AWriteTheDeviceRefusesMidJobIsReported)
{
    ASSERT_TRUE(loop->SetReadOnly(true));
    EXPECT_EQ(file->Write(part.data(), part.size(), done), dos::error::WriteProtected);
    EXPECT_EQ(WriteWholeFile(*drive, "\\MORE.DAT", "more"), dos::error::WriteProtected);
    file.reset();
    drive.reset();
    ASSERT_TRUE(loop->SetReadOnly(false));

    FsckReport report = CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
    EXPECT_EQ(MtoolsImage(image).ReadFile("\\JOB.DAT"), std::optional<std::string>(part));
    EXPECT_EQ(MtoolsImage(image).ReadFile("\\MORE.DAT"), std::nullopt);
}

TEST_F(LoopDeviceDrive, NewTimesOnTheDeviceNodeAreNoMediumChange)
{
    // The device manager stamps the node at its events, the floppy unchanged.
    std::filesystem::last_write_time(loop->Path(), std::filesystem::file_time_type::clock::now());
    EXPECT_EQ(file->Write(part.data(), part.size(), done), dos::error::None);
    EXPECT_EQ(file->Close(), dos::error::None);
    file.reset();
    drive.reset();
    FsckReport report = CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
    EXPECT_TRUE(MtoolsImage(image).ReadFile("\\JOB.DAT") == std::optional<std::string>(part + part));
}

TEST(LoopDeviceLargeBlocks, BlocksLargerThanTheSectorsKeepTheirOtherSectors)
{
    TempDirectory temp;
    const std::string image = temp.File("drive.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("1.44M"), "BIGBLOCKS"));
    ASSERT_TRUE(MtoolsImage(image).WriteFile("\\KEEP.TXT", PatternContent(5000, 2)));
    LoopDevice loop(image, 4096);
    if (!loop.Attached())
        GTEST_SKIP() << loop.Failure();
    {
        std::unique_ptr<dos::DriveBackend> drive = fat::MakeFatDrive(loop.Path());
        std::string content;
        ASSERT_EQ(ReadWholeFile(*drive, "\\KEEP.TXT", content), dos::error::None);
        EXPECT_EQ(content, PatternContent(5000, 2));
        ASSERT_EQ(drive->MakeDirectory("\\SUB"), dos::error::None);
        ASSERT_EQ(WriteWholeFile(*drive, "\\SUB\\NEW.DAT", PatternContent(10000, 3)), dos::error::None);
        ASSERT_EQ(WriteWholeFile(*drive, "\\TINY.TXT", "x"), dos::error::None);
    }
    FsckReport report = CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
    EXPECT_EQ(MtoolsImage(image).ReadFile("\\KEEP.TXT"), std::optional<std::string>(PatternContent(5000, 2)));
    EXPECT_EQ(MtoolsImage(image).ReadFile("\\SUB\\NEW.DAT"), std::optional<std::string>(PatternContent(10000, 3)));
    EXPECT_EQ(MtoolsImage(image).ReadFile("\\TINY.TXT"), std::optional<std::string>("x"));
}

}  // namespace
}  // namespace dw::test
