// The mount-time checks of the boot parameters, and the FAT type chosen by
// the cluster count alone.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/fat/volume_geometry.h"
#include "tests/platform/fat/bare_image.h"

namespace dw::test {
namespace {

fat::BootParameters Floppy144()
{
    fat::BootParameters p;
    p.bytesPerSector = 512;
    p.sectorsPerCluster = 1;
    p.reservedSectors = 1;
    p.fatCount = 2;
    p.rootEntryCount = 224;
    p.totalSectors = 2880;
    p.sectorsPerFat = 9;
    p.media = 0xF0;
    return p;
}

TEST(VolumeGeometry, LaysOutAHighDensityFloppy)
{
    fat::GeometryResult result = fat::LayOutVolume(Floppy144());
    ASSERT_TRUE(result.geometry) << result.problem;
    const fat::VolumeGeometry& g = *result.geometry;
    EXPECT_EQ(g.type, fat::FatType::Fat12);
    EXPECT_EQ(g.firstFatSector, 1u);
    EXPECT_EQ(g.firstRootSector, 19u);
    EXPECT_EQ(g.rootSectorCount, 14u);
    EXPECT_EQ(g.firstDataSector, 33u);
    EXPECT_EQ(g.clusterCount, 2847u);
    EXPECT_EQ(g.FirstSectorOfCluster(2), 33u);
    EXPECT_FALSE(g.IsDataCluster(1));
    EXPECT_TRUE(g.IsDataCluster(2848));
    EXPECT_FALSE(g.IsDataCluster(2849));
}

struct BadParameters {
    const char* name;
    void (*spoil)(fat::BootParameters&);
    const char* problem;
};

const BadParameters Spoilers[] = {
    {"ZeroSectorSize", [](fat::BootParameters& p) { p.bytesPerSector = 0; }, "Sector size is zero."},
    {"SectorSize1000", [](fat::BootParameters& p) { p.bytesPerSector = 1000; },
     "Sector size is not a power of two from 512 to 4096."},
    {"SectorSize256", [](fat::BootParameters& p) { p.bytesPerSector = 256; },
     "Sector size is not a power of two from 512 to 4096."},
    {"SectorSize8192", [](fat::BootParameters& p) { p.bytesPerSector = 8192; },
     "Sector size is not a power of two from 512 to 4096."},
    {"ZeroCluster", [](fat::BootParameters& p) { p.sectorsPerCluster = 0; }, "Cluster size is zero."},
    {"ClusterOfThree", [](fat::BootParameters& p) { p.sectorsPerCluster = 3; }, "Cluster size is not a power of two."},
    {"NoReservedSector", [](fat::BootParameters& p) { p.reservedSectors = 0; },
     "There is no reserved sector for the boot sector."},
    {"NoFat", [](fat::BootParameters& p) { p.fatCount = 0; }, "The number of FAT copies is not 1 to 4."},
    {"FiveFats", [](fat::BootParameters& p) { p.fatCount = 5; }, "The number of FAT copies is not 1 to 4."},
    {"NoRootEntries", [](fat::BootParameters& p) { p.rootEntryCount = 0; }, "The root directory has no entries."},
    {"RootPartSector", [](fat::BootParameters& p) { p.rootEntryCount = 225; },
     "Root directory doesn't span an integral number of sectors."},
    {"NoFatSectors", [](fat::BootParameters& p) { p.sectorsPerFat = 0; }, "The FAT has no sectors."},
    {"SmallerThanSystemArea", [](fat::BootParameters& p) { p.totalSectors = 33; },
     "The volume is too small for its boot sector, FAT and root directory."},
    {"NoWholeCluster",
     [](fat::BootParameters& p) {
         p.sectorsPerCluster = 4;
         p.totalSectors = 36;
     },
     "The volume has no data cluster."},
    {"FatTooSmall", [](fat::BootParameters& p) { p.sectorsPerFat = 8; },
     "The FAT is too small for the number of clusters."},
    {"TooManyClusters", [](fat::BootParameters& p) { p = ParametersForClusterCount(65525); },
     "The volume has too many clusters for FAT12 or FAT16."},
};

void PrintTo(const BadParameters& parameters, std::ostream* out)
{
    *out << parameters.name;
}

class RefusedParameters : public testing::TestWithParam<BadParameters> {};

TEST_P(RefusedParameters, SayWhatIsWrong)
{
    fat::BootParameters p = Floppy144();
    GetParam().spoil(p);
    fat::GeometryResult result = fat::LayOutVolume(p);
    EXPECT_FALSE(result.geometry);
    EXPECT_EQ(result.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedParameters, testing::ValuesIn(Spoilers),
                         [](const testing::TestParamInfo<BadParameters>& param) { return std::string(param.param.name); });

TEST(VolumeGeometry, FatTypeFollowsTheClusterCountAlone)
{
    struct Case {
        std::uint32_t clusters;
        fat::FatType type;
    };
    for (Case c : {Case{1, fat::FatType::Fat12}, Case{4084, fat::FatType::Fat12}, Case{4085, fat::FatType::Fat16},
                   Case{65524, fat::FatType::Fat16}}) {
        fat::GeometryResult result = fat::LayOutVolume(ParametersForClusterCount(c.clusters));
        ASSERT_TRUE(result.geometry) << c.clusters << ": " << result.problem;
        EXPECT_EQ(result.geometry->clusterCount, c.clusters);
        EXPECT_EQ(result.geometry->type, c.type) << c.clusters;
    }
}

TEST(VolumeGeometry, AcceptsEverySectorSizeAndClusterSize)
{
    for (std::uint32_t sectorSize : {512u, 1024u, 2048u, 4096u}) {
        for (std::uint32_t cluster : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u}) {
            fat::BootParameters p;
            p.bytesPerSector = sectorSize;
            p.sectorsPerCluster = cluster;
            p.reservedSectors = 1;
            p.fatCount = 2;
            p.rootEntryCount = sectorSize / 32 * 4;
            p.sectorsPerFat = 4;
            p.totalSectors = 1 + 8 + 4 + cluster * 100;
            EXPECT_TRUE(fat::LayOutVolume(p).geometry) << sectorSize << " " << cluster;
        }
    }
}

}  // namespace
}  // namespace dw::test
