// FAT entries: FAT12 entries that straddle sectors, odd and even entries
// sharing a byte, end-of-chain values, the FAT12/FAT16 boundary, free space
// over clusters 2 .. N + 1 only, and both copies kept in step.

#include <gtest/gtest.h>

#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/fat_table.h"
#include "platform/fat/host_medium.h"
#include "platform/fat/memory_block_device.h"
#include "tests/platform/fat/bare_image.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/image_editor.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

fat::VolumeGeometry Layout(const fat::BootParameters& p)
{
    return *fat::LayOutVolume(p).geometry;
}

TEST(FatTable, Fat12EntriesStraddlingSectorsAndSharingBytes)
{
    fat::BootParameters p = ParametersForClusterCount(2000);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(BareImageBytes(p));
    fat::VolumeGeometry g = Layout(p);
    {
        fat::MemoryBlockDevice device(bytes);
        fat::FatTable table(device, g);
        // 340 and 341 share byte 510/511's neighbour; 341 straddles sectors 0 and 1 (bytes 511, 512);
        // 682 straddles sectors 1 and 2 (bytes 1023, 1024).
        for (auto [cluster, value] : {std::pair{340u, 0x123u}, {341u, 0xABCu}, {342u, 0x456u}, {682u, 0xDEFu},
                                      {683u, 0x789u}, {2u, 0xFFFu}, {3u, 0x004u}}) {
            ASSERT_EQ(table.Set(cluster, value), dos::error::None);
        }
        ASSERT_EQ(table.Flush(), dos::error::None);
    }
    for (std::uint32_t copy = 0; copy < 2; ++copy) {
        const std::uint8_t* fat = bytes->data() + (1 + copy * p.sectorsPerFat) * 512;
        EXPECT_EQ(fat[510], 0x23);
        EXPECT_EQ(fat[511], 0xC1);  // high nibble of 340, low nibble of 341
        EXPECT_EQ(fat[512], 0xAB);
        EXPECT_EQ(fat[513], 0x56);
        EXPECT_EQ(fat[514], 0x04);
        EXPECT_EQ(fat[1023], 0xEF);
        EXPECT_EQ(fat[1024], 0x9D);
        EXPECT_EQ(fat[1025], 0x78);
    }
    fat::MemoryBlockDevice device(bytes);
    fat::FatTable table(device, g);
    for (auto [cluster, value] : {std::pair{340u, 0x123u}, {341u, 0xABCu}, {342u, 0x456u}, {682u, 0xDEFu},
                                  {683u, 0x789u}, {2u, 0xFFFu}, {3u, 0x004u}, {4u, 0u}}) {
        std::uint32_t read = 0;
        ASSERT_EQ(table.Get(cluster, read), dos::error::None);
        EXPECT_EQ(read, value) << cluster;
    }
}

TEST(FatTable, OnlyDataClustersAreTouched)
{
    fat::BootParameters p = ParametersForClusterCount(100);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(BareImageBytes(p));
    fat::MemoryBlockDevice device(bytes);
    fat::FatTable table(device, Layout(p));
    std::uint32_t value = 0;
    EXPECT_NE(table.Get(0, value), dos::error::None);
    EXPECT_NE(table.Get(1, value), dos::error::None);
    EXPECT_EQ(table.Get(101, value), dos::error::None);
    EXPECT_NE(table.Get(102, value), dos::error::None);
    EXPECT_NE(table.Set(102, 5), dos::error::None);
    EXPECT_NE(table.Set(0xFFFFFFFFu, 5), dos::error::None);
}

TEST(FatTable, ClassifiesEntryValues)
{
    fat::BootParameters p12 = ParametersForClusterCount(2000);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(BareImageBytes(p12));
    fat::MemoryBlockDevice device(bytes);
    fat::FatTable fat12(device, Layout(p12));
    EXPECT_EQ(fat12.Classify(0), fat::FatEntryKind::Free);
    EXPECT_EQ(fat12.Classify(1), fat::FatEntryKind::Invalid);
    EXPECT_EQ(fat12.Classify(2), fat::FatEntryKind::Next);
    EXPECT_EQ(fat12.Classify(2001), fat::FatEntryKind::Next);
    EXPECT_EQ(fat12.Classify(2002), fat::FatEntryKind::Invalid);
    EXPECT_EQ(fat12.Classify(0xFF0), fat::FatEntryKind::Invalid);
    EXPECT_EQ(fat12.Classify(0xFF6), fat::FatEntryKind::Invalid);
    EXPECT_EQ(fat12.Classify(0xFF7), fat::FatEntryKind::Bad);
    for (std::uint32_t value = 0xFF8; value <= 0xFFF; ++value)
        EXPECT_EQ(fat12.Classify(value), fat::FatEntryKind::Last) << value;
    EXPECT_EQ(fat12.EndOfChain(), 0xFFFu);

    fat::BootParameters p16 = ParametersForClusterCount(5000);
    auto bytes16 = std::make_shared<std::vector<std::uint8_t>>(BareImageBytes(p16));
    fat::MemoryBlockDevice device16(bytes16);
    fat::FatTable fat16(device16, Layout(p16));
    EXPECT_EQ(fat16.Classify(0xFFF), fat::FatEntryKind::Next);
    EXPECT_EQ(fat16.Classify(5002), fat::FatEntryKind::Invalid);
    EXPECT_EQ(fat16.Classify(0xFFF6), fat::FatEntryKind::Invalid);
    EXPECT_EQ(fat16.Classify(0xFFF7), fat::FatEntryKind::Bad);
    for (std::uint32_t value = 0xFFF8; value <= 0xFFFF; ++value)
        EXPECT_EQ(fat16.Classify(value), fat::FatEntryKind::Last) << value;
    EXPECT_EQ(fat16.EndOfChain(), 0xFFFFu);
}

class EndOfChain : public testing::TestWithParam<bool> {};

TEST_P(EndOfChain, EveryEndValueEndsAChain)
{
    bool fat16 = GetParam();
    TempDirectory temp;
    std::string image = temp.File("disk.img");
    if (fat16)
        ASSERT_TRUE(MakeFatImage(image, 16384, {"-F", "16", "-s", "1"}));
    else
        ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("1.44M"), ""));
    std::string content = PatternContent(1300, 3);  // three clusters of 512
    ASSERT_TRUE(MtoolsImage(image).WriteFile("\\FILE.DAT", content));
    std::uint32_t first = fat16 ? 0xFFF8 : 0xFF8;
    for (std::uint32_t value = first; value <= first + 7; ++value) {
        SCOPED_TRACE(value);
        ImageEditor editor(image);
        std::uint32_t cluster = editor.FirstCluster(*editor.FindSlot("FILE    DAT"));
        cluster = editor.FatEntry(editor.FatEntry(cluster));
        editor.SetFatEntry(cluster, value);
        editor.Save();
        fat::FatDrive drive(std::make_unique<fat::HostMediumSource>(image));
        std::string read;
        ASSERT_EQ(ReadWholeFile(drive, "\\FILE.DAT", read), dos::error::None);
        EXPECT_EQ(read, content);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EndOfChain, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Fat16" : "Fat12");
                         });

// Volumes on both sides of the boundary: the driver fills them to the last
// cluster, and fsck.fat and the mtools agree with what it wrote.
class TypeBoundary : public testing::TestWithParam<std::uint32_t> {};

TEST_P(TypeBoundary, FilledToTheLastClusterAsTheToolsSee)
{
    std::uint32_t clusters = GetParam();
    TempDirectory temp;
    std::string image = temp.File("disk.img");
    WriteHostBytes(image, BareImageBytes(ParametersForClusterCount(clusters)));
    FsckReport fresh = CheckImage(image);
    ASSERT_TRUE(fresh.clean) << fresh.text;
    EXPECT_EQ(fresh.totalClusters, clusters);

    fat::FatDrive drive(std::make_unique<fat::HostMediumSource>(image));
    dos::DiskSpace space;
    ASSERT_EQ(drive.GetDiskSpace(space), dos::error::None);
    EXPECT_EQ(space.totalClusters, clusters);
    EXPECT_EQ(space.freeClusters, clusters);

    std::string content = PatternContent(std::size_t(clusters) * 512 - 100, clusters);
    ASSERT_EQ(WriteWholeFile(drive, "\\ALL.DAT", content), dos::error::None);
    ASSERT_EQ(drive.GetDiskSpace(space), dos::error::None);
    EXPECT_EQ(space.freeClusters, 0u);
    ImageEditor editor(image);
    EXPECT_EQ(editor.Geometry().type, clusters < 4085 ? fat::FatType::Fat12 : fat::FatType::Fat16);
    EXPECT_EQ(editor.FatEntry(clusters + 1), clusters < 4085 ? 0xFFFu : 0xFFFFu);

    FsckReport report = CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
    EXPECT_EQ(report.usedClusters, clusters);
    EXPECT_EQ(MtoolsImage(image).ReadFile("\\ALL.DAT").value_or(""), content);
}

INSTANTIATE_TEST_SUITE_P(Clusters, TypeBoundary, testing::Values(4084u, 4085u),
                         [](const testing::TestParamInfo<std::uint32_t>& param) {
                             return "Clusters" + std::to_string(param.param);
                         });

TEST(FreeSpace, CountsClustersTwoToNPlusOneOnly)
{
    TempDirectory temp;
    std::string image = temp.File("disk.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("1.44M"), ""));
    ImageEditor editor(image);
    std::uint32_t clusters = editor.Geometry().clusterCount;
    std::uint32_t entriesInFat = editor.Geometry().parameters.sectorsPerFat * 512 * 2 / 3;
    ASSERT_GT(entriesInFat, clusters + 2);
    // Entries past the last cluster mean nothing, whatever they hold.
    for (std::uint32_t cluster = clusters + 2; cluster < entriesInFat; ++cluster)
        editor.SetFatEntry(cluster, cluster % 2 ? 0xFFF : 0);
    editor.Save();

    fat::FatDrive drive(std::make_unique<fat::HostMediumSource>(image));
    dos::DiskSpace space;
    ASSERT_EQ(drive.GetDiskSpace(space), dos::error::None);
    EXPECT_EQ(space.totalClusters, clusters);
    EXPECT_EQ(space.freeClusters, clusters);
    EXPECT_EQ(std::uint64_t(space.freeClusters) * space.BytesPerCluster(), MtoolsImage(image).List("\\")->freeBytes);

    // Filling the disk never takes an entry past the last cluster.
    std::unique_ptr<dos::BackendFile> file;
    ASSERT_EQ(drive.Create("\\FILL.DAT", 0, file), dos::error::None);
    std::string big(std::size_t(clusters + 10) * 512, 'x');
    std::size_t done = 0;
    EXPECT_EQ(file->Write(big.data(), big.size(), done), dos::error::DiskFull);
    EXPECT_EQ(done, std::size_t(clusters) * 512);
    file.reset();
    ImageEditor after(image);
    for (std::uint32_t cluster = clusters + 2; cluster < entriesInFat; ++cluster)
        ASSERT_EQ(after.FatEntry(cluster), cluster % 2 ? 0xFFFu : 0u) << cluster;
}

TEST(FatCopies, StayInStepThroughWrites)
{
    TempDirectory temp;
    std::string image = temp.File("disk.img");
    ASSERT_TRUE(MakeFloppyImage(image, FloppyFormatNamed("720K"), ""));
    fat::FatDrive drive(std::make_unique<fat::HostMediumSource>(image));
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(WriteWholeFile(drive, "\\F" + std::to_string(i), PatternContent(std::size_t(i) * 700, i)),
                  dos::error::None);
    for (int i = 0; i < 20; i += 3)
        ASSERT_EQ(drive.Delete("\\F" + std::to_string(i)), dos::error::None);
    ASSERT_EQ(drive.MakeDirectory("\\D"), dos::error::None);
    ImageEditor editor(image);
    const fat::VolumeGeometry& g = editor.Geometry();
    std::size_t fatBytes = std::size_t(g.parameters.sectorsPerFat) * 512;
    auto first = editor.Bytes().begin() + std::ptrdiff_t(g.firstFatSector * 512);
    EXPECT_TRUE(std::equal(first, first + std::ptrdiff_t(fatBytes), first + std::ptrdiff_t(fatBytes)));
    EXPECT_TRUE(CheckImage(image).clean);
}

}  // namespace
}  // namespace dw::test
