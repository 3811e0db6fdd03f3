// A walk of the tree reads the boot sector, the FAT and directories only,
// and read-only calls write nothing: the image stays byte for byte the same.

#include <gtest/gtest.h>

#include <set>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/host_medium.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/image_editor.h"
#include "tests/platform/fat/recording_medium.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

// The clusters of every directory, found from the raw image.
void CollectDirectoryClusters(const ImageEditor& image, std::uint32_t directoryCluster, std::set<std::uint32_t>& seen)
{
    const fat::VolumeGeometry& g = image.Geometry();
    std::vector<std::size_t> slots;
    if (directoryCluster == 0) {
        for (std::uint32_t i = 0; i < g.parameters.rootEntryCount; ++i)
            slots.push_back(image.RootSlot(i));
    } else {
        for (std::uint32_t c = directoryCluster; g.IsDataCluster(c) && seen.insert(c).second; c = image.FatEntry(c)) {
            for (std::uint32_t i = 0; i < g.BytesPerCluster() / 32; ++i)
                slots.push_back(image.ClusterOffset(c) + i * 32);
        }
    }
    auto& bytes = const_cast<ImageEditor&>(image).Bytes();
    for (std::size_t slot : slots) {
        if (bytes[slot] == 0)
            break;
        bool directory = (bytes[slot + 11] & 0x10) && (bytes[slot + 11] & 0x0F) != 0x0F;
        if (bytes[slot] == 0xE5 || bytes[slot] == '.' || !directory)
            continue;
        std::uint32_t first = image.FirstCluster(slot);
        if (!seen.count(first))
            CollectDirectoryClusters(image, first, seen);
    }
}

class SectorReads : public testing::Test {
protected:
    void SetUp() override
    {
        image_ = temp_.File("full.img");
        ASSERT_TRUE(MakeFloppyImage(image_, FloppyFormatNamed("1.44M"), "FULLDISK"));
        MtoolsImage tools(image_);
        // Enough directories to span several clusters each, and files that fill the disk.
        for (int d = 0; d < 6; ++d) {
            std::string directory = "\\DIR" + std::to_string(d);
            ASSERT_TRUE(tools.MakeDirectory(directory));
            ASSERT_TRUE(tools.MakeDirectory(directory + "\\NESTED"));
            for (int f = 0; f < 20; ++f)
                ASSERT_TRUE(tools.WriteFile(directory + "\\F" + std::to_string(f) + ".DAT", PatternContent(8000, f)));
            ASSERT_TRUE(tools.WriteFile(directory + "\\NESTED\\DEEP.TXT", PatternContent(3000, d)));
        }
        ASSERT_TRUE(tools.WriteFile("\\FILLER.BIN", PatternContent(400000, 77)));
        log_ = std::make_shared<DeviceLog>();
        drive_ = std::make_unique<fat::FatDrive>(
            std::make_unique<RecordingMediumSource>(std::make_unique<fat::HostMediumSource>(image_), log_));
    }

    TempDirectory temp_;
    std::string image_;
    std::shared_ptr<DeviceLog> log_;
    std::unique_ptr<fat::FatDrive> drive_;
};

TEST_F(SectorReads, WalkOfTheTreeReadsNoFileData)
{
    std::vector<FoundItem> items;
    ASSERT_EQ(WalkTree(*drive_, items), dos::error::None);
    EXPECT_EQ(items.size(), 6u * 23 + 1);
    dos::DiskSpace space;
    ASSERT_EQ(drive_->GetDiskSpace(space), dos::error::None);
    EXPECT_LT(space.freeClusters, 300u);
    for (const FoundItem& item : items) {
        std::uint8_t attributes = 0;
        ASSERT_EQ(drive_->GetAttributes(item.path, attributes), dos::error::None);
    }

    ImageEditor image(image_);
    std::set<std::uint32_t> directoryClusters;
    CollectDirectoryClusters(image, 0, directoryClusters);
    EXPECT_GT(directoryClusters.size(), 12u);
    const fat::VolumeGeometry& g = image.Geometry();
    std::size_t dataSectorsRead = 0;
    for (std::uint64_t sector : log_->sectorsRead) {
        if (sector < g.firstDataSector)
            continue;
        std::uint32_t cluster = std::uint32_t((sector - g.firstDataSector) / g.SectorsPerCluster() + 2);
        EXPECT_TRUE(directoryClusters.count(cluster)) << "read sector " << sector << " of file cluster " << cluster;
        ++dataSectorsRead;
    }
    EXPECT_GT(dataSectorsRead, 0u);
    EXPECT_EQ(log_->sectorsWritten, 0u);
}

TEST_F(SectorReads, ReadingPartOfAFileReadsOnlyThatPart)
{
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive_->Open("\\FILLER.BIN", dos::OpenMode::Read, file), dos::error::None);
    std::uint32_t position = 0;
    ASSERT_EQ(file->Seek(100000, dos::SeekOrigin::Begin, position), dos::error::None);
    log_->sectorsRead.clear();
    char buffer[100];
    std::size_t done = 0;
    ASSERT_EQ(file->Read(buffer, sizeof buffer, done), dos::error::None);
    EXPECT_EQ(std::string(buffer, done), PatternContent(400000, 77).substr(100000, 100));
    ImageEditor image(image_);
    std::size_t dataSectors = 0;
    for (std::uint64_t sector : log_->sectorsRead)
        dataSectors += sector >= image.Geometry().firstDataSector;
    EXPECT_EQ(dataSectors, 1u);
}

TEST_F(SectorReads, ReadOnlyCallsLeaveTheImageUnchanged)
{
    std::vector<std::uint8_t> before = ReadHostBytes(image_);
    std::vector<FoundItem> items;
    ASSERT_EQ(WalkTree(*drive_, items), dos::error::None);
    for (const FoundItem& item : items) {
        std::uint8_t attributes = 0;
        drive_->GetAttributes(item.path, attributes);
        if (attributes & dos::attribute::Directory) {
            EXPECT_EQ(drive_->CheckDirectory(item.path), dos::error::None);
            continue;
        }
        std::string content;
        ASSERT_EQ(ReadWholeFile(*drive_, item.path, content), dos::error::None);
        EXPECT_EQ(content.size(), item.entry.size);
    }
    std::vector<dos::DirectoryEntry> entries;
    ASSERT_EQ(ListDirectory(*drive_, "\\*.*", dos::attribute::VolumeLabel, entries), dos::error::None);
    dos::DiskSpace space;
    ASSERT_EQ(drive_->GetDiskSpace(space), dos::error::None);
    // Calls that fail change nothing either.
    std::unique_ptr<dos::BackendFile> file;
    EXPECT_NE(drive_->Open("\\NOPE.TXT", dos::OpenMode::Read, file), dos::error::None);
    EXPECT_NE(drive_->Delete("\\NOPE.TXT"), dos::error::None);
    EXPECT_NE(drive_->RemoveDirectory("\\DIR0"), dos::error::None);
    EXPECT_NE(drive_->MakeDirectory("\\DIR0"), dos::error::None);
    EXPECT_NE(drive_->Rename("\\DIR0\\F1.DAT", "\\DIR0\\F2.DAT"), dos::error::None);
    ASSERT_EQ(drive_->Open("\\FILLER.BIN", dos::OpenMode::ReadWrite, file), dos::error::None);
    ASSERT_EQ(file->Close(), dos::error::None);
    EXPECT_EQ(log_->sectorsWritten, 0u);
    EXPECT_TRUE(ReadHostBytes(image_) == before);
}

}  // namespace
}  // namespace dw::test
