#include "platform/fat/boot_sector.h"

#include <array>

#include "platform/fat/little_endian.h"

namespace fat {

BootParameters ReadBootParameters(std::span<const std::uint8_t, BootSectorBytes> bootSector)
{
    const std::uint8_t* b = bootSector.data();
    BootParameters p;
    p.bytesPerSector = LoadU16(b + 11);     // 11: bytes per sector
    p.sectorsPerCluster = b[13];            // 13: sectors per cluster
    p.reservedSectors = LoadU16(b + 14);    // 14: reserved sectors, the boot sector included
    p.fatCount = b[16];                     // 16: number of FAT copies
    p.rootEntryCount = LoadU16(b + 17);     // 17: root directory entries
    p.totalSectors = LoadU16(b + 19);       // 19: total sectors when below 65536
    p.media = b[21];                        // 21: media descriptor
    p.sectorsPerFat = LoadU16(b + 22);      // 22: sectors per FAT copy
    if (p.totalSectors == 0)
        p.totalSectors = LoadU32(b + 32);   // 32: total sectors of a large volume
    return p;
}

namespace {

struct EarlyFormat {
    std::uint8_t media;
    std::uint32_t totalSectors;
    std::uint32_t sectorsPerCluster;
    std::uint32_t rootEntryCount;
    std::uint32_t sectorsPerFat;
};

// 160K and 180K single-sided, 320K and 360K double-sided, 512-byte sectors.
constexpr std::array<EarlyFormat, 4> EarlyFormats{{
    {0xFE, 320, 1, 64, 1},
    {0xFC, 360, 1, 64, 2},
    {0xFF, 640, 2, 112, 1},
    {0xFD, 720, 2, 112, 2},
}};

}  // namespace

std::optional<BootParameters> EarlyDosParameters(std::span<const std::uint8_t, 3> fatStart,
                                                 std::uint64_t mediumBytes)
{
    if (fatStart[1] != 0xFF || fatStart[2] != 0xFF)
        return std::nullopt;
    for (const EarlyFormat& format : EarlyFormats) {
        if (format.media != fatStart[0] || mediumBytes < std::uint64_t(format.totalSectors) * 512)
            continue;
        BootParameters p;
        p.bytesPerSector = 512;
        p.sectorsPerCluster = format.sectorsPerCluster;
        p.reservedSectors = 1;
        p.fatCount = 2;
        p.rootEntryCount = format.rootEntryCount;
        p.totalSectors = format.totalSectors;
        p.sectorsPerFat = format.sectorsPerFat;
        p.media = format.media;
        return p;
    }
    return std::nullopt;
}

}  // namespace fat
