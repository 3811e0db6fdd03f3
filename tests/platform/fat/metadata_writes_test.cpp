// The sectors a file's writes cost beyond its data, with the file system
// whole after every call: a stamp set on the handle before the data goes
// into the entry with the data, and new clusters whose chain and link share
// one FAT sector go out in one write of each copy.

#include <gtest/gtest.h>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/host_medium.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/recording_medium.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

class MetadataWrites : public testing::Test {
protected:
    void SetUp() override
    {
        image_ = temp_.File("disk.img");
        ASSERT_TRUE(MakeFloppyImage(image_, FloppyFormatNamed("1.44M"), "WRITES"));
        drive_ = std::make_unique<fat::FatDrive>(
            std::make_unique<RecordingMediumSource>(std::make_unique<fat::HostMediumSource>(image_), log_));
    }

    void ExpectClean(const char* after)
    {
        FsckReport report = CheckImage(image_);
        EXPECT_TRUE(report.clean) << "after " << after << ":\n" << report.text;
    }

    // The stamp of `name` in the root as the mtools read it.
    void ExpectStamp(const std::string& name, int year, int month, int day, int hour, int minute)
    {
        std::optional<MtoolsListing> listing = MtoolsImage(image_).List("\\");
        ASSERT_TRUE(listing);
        for (const MtoolsEntry& entry : listing->entries) {
            if (entry.name != name)
                continue;
            EXPECT_EQ(entry.year, year);
            EXPECT_EQ(entry.month, month);
            EXPECT_EQ(entry.day, day);
            EXPECT_EQ(entry.hour, hour);
            EXPECT_EQ(entry.minute, minute);
            return;
        }
        ADD_FAILURE() << name << " is not listed";
    }

    TempDirectory temp_;
    std::string image_;
    std::shared_ptr<DeviceLog> log_ = std::make_shared<DeviceLog>();
    std::unique_ptr<fat::FatDrive> drive_;
};

TEST_F(MetadataWrites, AStampSetBeforeTheDataIsWrittenWithItAndTheCloseWritesNothing)
{
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive_->Create("\\COPY.TXT", 0, file), dos::error::None);
    const dos::DosDateTime stamp{std::uint16_t((12 << 9) | (7 << 5) | 4), std::uint16_t((21 << 11) | (15 << 5) | 9)};
    ASSERT_EQ(file->SetDateTime(stamp), dos::error::None);
    const std::string content = PatternContent(3000, 5);
    std::size_t done = 0;
    ASSERT_EQ(file->Write(content.data(), content.size(), done), dos::error::None);
    ExpectClean("the write");
    ExpectStamp("COPY.TXT", 1992, 7, 4, 21, 15);

    const std::uint64_t written = log_->sectorsWritten;
    ASSERT_EQ(file->Close(), dos::error::None);
    EXPECT_EQ(log_->sectorsWritten, written);
    ExpectStamp("COPY.TXT", 1992, 7, 4, 21, 15);
    EXPECT_EQ(MtoolsImage(image_).ReadFile("\\COPY.TXT"), content);
}

TEST_F(MetadataWrites, NewClustersInTheFileLastFatSectorCostEachCopyOneWrite)
{
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive_->Create("\\GROWS.DAT", 0, file), dos::error::None);
    const std::string content = PatternContent(2048, 9);
    std::string written;
    for (std::size_t part = 0; part < content.size(); part += 512) {
        const std::uint64_t before = log_->sectorsWritten;
        std::size_t done = 0;
        ASSERT_EQ(file->Write(content.data() + part, 512, done), dos::error::None);
        ASSERT_EQ(done, 512u);
        written.append(content, part, 512);
        // One data sector, the FAT sector of each copy, the entry.
        EXPECT_EQ(log_->sectorsWritten - before, 4u) << "at byte " << part;
        ExpectClean("a write");
        EXPECT_EQ(MtoolsImage(image_).ReadFile("\\GROWS.DAT"), written);
    }
    ASSERT_EQ(file->Close(), dos::error::None);
    ExpectClean("the close");
}

}  // namespace
}  // namespace dw::test
