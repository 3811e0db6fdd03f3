#include "tests/platform/fat/bare_image.h"

#include <cstring>

#include "platform/fat/little_endian.h"

namespace dw::test {

std::vector<std::uint8_t> BareImageBytes(const fat::BootParameters& p)
{
    std::vector<std::uint8_t> bytes(std::size_t(p.totalSectors) * p.bytesPerSector, 0);
    std::uint8_t* b = bytes.data();
    fat::GeometryResult layout = fat::LayOutVolume(p);
    bool fat16 = layout.geometry && layout.geometry->type == fat::FatType::Fat16;
    b[0] = 0xEB;
    b[1] = 0x3C;
    b[2] = 0x90;
    std::memcpy(b + 3, "DWTEST  ", 8);
    fat::StoreU16(b + 11, std::uint16_t(p.bytesPerSector));
    b[13] = std::uint8_t(p.sectorsPerCluster);
    fat::StoreU16(b + 14, std::uint16_t(p.reservedSectors));
    b[16] = std::uint8_t(p.fatCount);
    fat::StoreU16(b + 17, std::uint16_t(p.rootEntryCount));
    if (p.totalSectors < 65536)
        fat::StoreU16(b + 19, std::uint16_t(p.totalSectors));
    else
        fat::StoreU32(b + 32, p.totalSectors);
    b[21] = p.media;
    fat::StoreU16(b + 22, std::uint16_t(p.sectorsPerFat));
    fat::StoreU16(b + 24, 18);
    fat::StoreU16(b + 26, 2);
    b[38] = 0x29;
    fat::StoreU32(b + 39, 0x12345678);
    std::memcpy(b + 43, "NO NAME    ", 11);
    std::memcpy(b + 54, fat16 ? "FAT16   " : "FAT12   ", 8);
    b[510] = 0x55;
    b[511] = 0xAA;
    for (std::uint32_t copy = 0; copy < p.fatCount; ++copy) {
        std::uint8_t* fat = b + (std::size_t(p.reservedSectors) + std::size_t(copy) * p.sectorsPerFat) * p.bytesPerSector;
        fat[0] = p.media;
        fat[1] = 0xFF;
        fat[2] = 0xFF;
        if (fat16)
            fat[3] = 0xFF;
    }
    return bytes;
}

fat::BootParameters ParametersForClusterCount(std::uint32_t clusters)
{
    fat::BootParameters p;
    p.bytesPerSector = 512;
    p.sectorsPerCluster = 1;
    p.reservedSectors = 1;
    p.fatCount = 2;
    p.rootEntryCount = 512;
    p.media = 0xF8;
    std::uint64_t entries = std::uint64_t(clusters) + 2;
    std::uint64_t fatBytes = clusters < fat::Fat12ClusterLimit ? (entries * 3 + 1) / 2 : entries * 2;
    p.sectorsPerFat = std::uint32_t((fatBytes + 511) / 512);
    p.totalSectors = p.reservedSectors + p.fatCount * p.sectorsPerFat + 32 + clusters;
    return p;
}

}  // namespace dw::test
