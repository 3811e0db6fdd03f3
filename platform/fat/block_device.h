#pragma once
// The seam between the FAT driver and the medium: sectors and nothing else.
//
// A block device reads and writes whole sectors of one size. Every call checks
// the sector range against the medium's size before it touches anything and
// answers with a status; none throws.

#include <cstdint>

namespace fat {

enum class DeviceStatus {
    Ok,
    Error,           // the medium could not be read or written
    WriteProtected,  // a write on a read-only image or device
    NotReady,        // no medium
    BadParameter,    // a sector range outside the medium, or an impossible sector size
};

inline constexpr std::uint32_t MinimumSectorSize = 512;
inline constexpr std::uint32_t MaximumSectorSize = 4096;

class BlockDevice {
public:
    virtual ~BlockDevice() = default;

    // Reads `count` sectors starting at `firstSector` into `buffer`
    // (count * SectorSize() bytes).
    virtual DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) = 0;
    // Writes `count` sectors starting at `firstSector` from `buffer`.
    virtual DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer) = 0;

    // Control: the sector size in bytes (512 until changed).
    virtual std::uint32_t SectorSize() const = 0;
    // Control: switches to another sector size, a power of two from 512 to 4096.
    virtual DeviceStatus SetSectorSize(std::uint32_t bytes) = 0;
    // Control: the number of whole sectors of the current size on the medium.
    virtual std::uint64_t SectorCount() const = 0;
    // Control: whether writes will be refused.
    virtual bool IsWriteProtected() const = 0;
    // Control: pushes written sectors to the medium (a real floppy must hold
    // them before the user can take it out).
    virtual DeviceStatus Sync() = 0;
};

// True for a sector size the seam accepts.
constexpr bool IsValidSectorSize(std::uint32_t bytes)
{
    return bytes >= MinimumSectorSize && bytes <= MaximumSectorSize && (bytes & (bytes - 1)) == 0;
}

// True when sectors [firstSector, firstSector + count) lie on a medium of `sectorCount` sectors.
constexpr bool IsSectorRangeOnMedium(std::uint64_t firstSector, std::uint32_t count, std::uint64_t sectorCount)
{
    return firstSector <= sectorCount && count <= sectorCount - firstSector;
}

}  // namespace fat
