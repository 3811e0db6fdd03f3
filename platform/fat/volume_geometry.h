#pragma once
// The layout of a FAT12/FAT16 volume: where the FAT copies, the root
// directory and the data area lie, and how many clusters there are.
//
// The layout is worked out from the boot parameters and checked the way a
// careful mount does: any impossible value refuses the volume, with a
// sentence saying what is wrong.

#include <cstdint>
#include <optional>
#include <string_view>

namespace fat {

// The FAT type follows from the cluster count alone.
inline constexpr std::uint32_t Fat12ClusterLimit = 4085;   // fewer clusters: FAT12
inline constexpr std::uint32_t Fat16ClusterLimit = 65525;  // fewer clusters: FAT16, more: refused

enum class FatType { Fat12, Fat16 };

// The raw parameters as a boot sector (or a media descriptor table) gives them.
struct BootParameters {
    std::uint32_t bytesPerSector = 0;
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t reservedSectors = 0;
    std::uint32_t fatCount = 0;
    std::uint32_t rootEntryCount = 0;
    std::uint32_t totalSectors = 0;
    std::uint32_t sectorsPerFat = 0;
    std::uint8_t media = 0;
};

struct VolumeGeometry {
    BootParameters parameters;
    FatType type = FatType::Fat12;
    std::uint32_t clusterCount = 0;  // data clusters, numbered 2 .. clusterCount + 1
    std::uint32_t firstFatSector = 0;
    std::uint32_t firstRootSector = 0;
    std::uint32_t rootSectorCount = 0;
    std::uint32_t firstDataSector = 0;

    std::uint32_t BytesPerSector() const { return parameters.bytesPerSector; }
    std::uint32_t SectorsPerCluster() const { return parameters.sectorsPerCluster; }
    std::uint32_t BytesPerCluster() const { return parameters.bytesPerSector * parameters.sectorsPerCluster; }
    // One past the highest cluster number in use on this volume.
    std::uint32_t ClusterLimit() const { return clusterCount + 2; }
    bool IsDataCluster(std::uint32_t cluster) const { return cluster >= 2 && cluster < ClusterLimit(); }
    std::uint32_t FirstSectorOfCluster(std::uint32_t cluster) const
    {
        return firstDataSector + (cluster - 2) * parameters.sectorsPerCluster;
    }
};

struct GeometryResult {
    std::optional<VolumeGeometry> geometry;
    std::string_view problem;  // why the parameters were refused
};

// Checks the parameters and lays the volume out.
GeometryResult LayOutVolume(const BootParameters& parameters);

}  // namespace fat
