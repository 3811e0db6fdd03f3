#include "platform/fat/volume_geometry.h"

#include "platform/fat/block_device.h"

namespace fat {
namespace {

constexpr std::uint32_t DirectoryEntrySize = 32;
constexpr std::uint32_t MaximumFatCount = 4;

bool IsPowerOfTwo(std::uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

GeometryResult LayOutVolume(const BootParameters& p)
{
    GeometryResult result;
    if (p.bytesPerSector == 0) {
        result.problem = "Sector size is zero.";
        return result;
    }
    if (!IsValidSectorSize(p.bytesPerSector)) {
        result.problem = "Sector size is not a power of two from 512 to 4096.";
        return result;
    }
    if (p.sectorsPerCluster == 0) {
        result.problem = "Cluster size is zero.";
        return result;
    }
    if (!IsPowerOfTwo(p.sectorsPerCluster)) {
        result.problem = "Cluster size is not a power of two.";
        return result;
    }
    if (p.reservedSectors == 0) {
        result.problem = "There is no reserved sector for the boot sector.";
        return result;
    }
    if (p.fatCount == 0 || p.fatCount > MaximumFatCount) {
        result.problem = "The number of FAT copies is not 1 to 4.";
        return result;
    }
    if (p.rootEntryCount == 0) {
        result.problem = "The root directory has no entries.";
        return result;
    }
    if ((p.rootEntryCount * DirectoryEntrySize) % p.bytesPerSector != 0) {
        result.problem = "Root directory doesn't span an integral number of sectors.";
        return result;
    }
    if (p.sectorsPerFat == 0) {
        result.problem = "The FAT has no sectors.";
        return result;
    }

    VolumeGeometry g;
    g.parameters = p;
    g.firstFatSector = p.reservedSectors;
    g.firstRootSector = p.reservedSectors + p.fatCount * p.sectorsPerFat;
    g.rootSectorCount = p.rootEntryCount * DirectoryEntrySize / p.bytesPerSector;
    g.firstDataSector = g.firstRootSector + g.rootSectorCount;
    if (p.totalSectors <= g.firstDataSector) {
        result.problem = "The volume is too small for its boot sector, FAT and root directory.";
        return result;
    }
    std::uint32_t clusters = (p.totalSectors - g.firstDataSector) / p.sectorsPerCluster;
    if (clusters == 0) {
        result.problem = "The volume has no data cluster.";
        return result;
    }
    if (clusters >= Fat16ClusterLimit) {
        result.problem = "The volume has too many clusters for FAT12 or FAT16.";
        return result;
    }
    g.clusterCount = clusters;
    g.type = clusters < Fat12ClusterLimit ? FatType::Fat12 : FatType::Fat16;

    std::uint64_t entries = std::uint64_t(clusters) + 2;
    std::uint64_t fatBytesNeeded = g.type == FatType::Fat12 ? (entries * 3 + 1) / 2 : entries * 2;
    if (std::uint64_t(p.sectorsPerFat) * p.bytesPerSector < fatBytesNeeded) {
        result.problem = "The FAT is too small for the number of clusters.";
        return result;
    }
    result.geometry = g;
    return result;
}

}  // namespace fat
