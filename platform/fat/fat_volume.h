#pragma once
// A mounted FAT12/FAT16 volume on a block device: its layout, its FAT, its
// cached directory sectors and sector access to its data area.
//
// The volume keeps what it reads for one call of the drive, or for longer
// while the medium is provably unchanged: otherwise the drive drops the
// caches when a call starts, so nothing read from an earlier state of the
// medium is ever served.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/fat/block_device.h"
#include "platform/fat/fat_table.h"
#include "platform/fat/sector_cache.h"
#include "platform/fat/volume_geometry.h"

namespace fat {

class FatVolume {
public:
    // Reads the boot sector (and, for a DOS 1.x disk, the start of the FAT)
    // and sets the device's sector size. error::UnknownMedia when the medium
    // holds no valid FAT12/FAT16 volume or is too short for its FAT and root
    // directory, the device's error when it cannot be read.
    static dos::DosError Mount(BlockDevice& device, std::unique_ptr<FatVolume>& volume);

    FatVolume(BlockDevice& device, const VolumeGeometry& geometry);

    const VolumeGeometry& Geometry() const { return geometry_; }
    BlockDevice& Device() { return device_; }
    FatTable& Fat() { return fat_; }
    SectorCache& DirectorySectors() { return directorySectors_; }

    // The clusters of the chain that starts at `first`, in order. A chain
    // longer than the volume's cluster count loops; a link to a free, bad or
    // foreign cluster is damage. Both give DamagedStructure.
    dos::DosError ReadChain(std::uint32_t first, std::vector<std::uint32_t>& clusters);

    // File data, straight from and to the medium (not cached).
    dos::DosError ReadSectors(std::uint64_t first, std::uint32_t count, std::uint8_t* buffer);
    dos::DosError WriteSectors(std::uint64_t first, std::uint32_t count, const std::uint8_t* buffer);

    // error::WriteProtected when the medium refuses writes.
    dos::DosError CheckWritable();
    // Writes the changed FAT sectors to every copy.
    dos::DosError FlushFat();
    // Writes the changed directory sectors.
    dos::DosError FlushDirectories();
    // Hands everything written to the medium itself.
    dos::DosError Sync();

    void DropCaches();
    // Whether a cache holds a change not yet written.
    bool HasUnwrittenChanges() const { return fat_.HasChanges() || directorySectors_.HasChanges(); }

private:
    BlockDevice& device_;
    VolumeGeometry geometry_;
    FatTable fat_;
    SectorCache directorySectors_;
};

}  // namespace fat
