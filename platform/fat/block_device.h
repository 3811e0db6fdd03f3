#pragma once
// The seam between the FAT driver and the medium: sectors and nothing else.
//
// A block device reads and writes whole sectors of one size. Every call checks
// the sector range against the medium's size before it touches anything and
// answers with a status; none throws.
//
// What every device promises the driver (an image file, a kernel block
// device, a medium in memory, a container format read through a library):
// - Read gives the sectors on the medium now, never ones a host cache kept
//   from a medium taken out since (a kernel block device is read past the
//   page cache).
// - Write puts exactly the sectors given on the medium, as one request when
//   they are adjacent, without reading or rewriting their neighbours; a
//   refusal (read-only medium, write error, a medium taken out) is returned,
//   never swallowed. Sync returns an error when sectors written before could
//   not reach the medium.
// - PollMediumChange says whether the medium may have been taken out since
//   the last poll, when the hardware can tell (a floppy drive's change line).
//   A device that cannot tell answers Unknown; the driver then compares what
//   it reads (the boot sector, the FAT) with what it knows.

#include <cstdint>

namespace fat {

enum class DeviceStatus {
    Ok,
    Error,           // the medium could not be read or written
    WriteProtected,  // a write on a read-only image or device
    NotReady,        // no medium
    BadParameter,    // a sector range outside the medium, or an impossible sector size
};

// What a device knows of a medium change since its last poll.
enum class MediumChange {
    Unknown,  // the device cannot tell: compare the medium's contents
    Same,     // the medium has stayed in the drive
    Changed,  // the medium was (or may have been) taken out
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
    // Control: whether the medium may have changed since the last poll.
    virtual MediumChange PollMediumChange() { return MediumChange::Unknown; }
    // Control: after a change, forgets whatever the host still keeps of the
    // old medium, so that no other reader of the device is served from it.
    virtual void DropHostCache() {}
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
