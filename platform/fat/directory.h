#pragma once
// One directory of a volume as a row of 32-byte slots: the fixed root
// directory, or a subdirectory stored in a cluster chain.

#include <cstdint>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/fat/fat_volume.h"

namespace fat {

// DOS addresses at most this many slots in one directory.
inline constexpr std::uint32_t MaximumDirectorySlots = 65536;

class Directory {
public:
    // The root directory when `firstCluster` is 0, else the subdirectory
    // whose chain starts there (DamagedStructure when the chain is broken).
    static dos::DosError Open(FatVolume& volume, std::uint32_t firstCluster, Directory& directory);

    std::uint32_t FirstCluster() const { return firstCluster_; }
    bool IsRoot() const { return firstCluster_ == 0; }
    std::uint32_t SlotCount() const { return slotCount_; }

    // The 32 bytes of a slot (index below SlotCount()), valid until the next
    // access to the volume's directory sectors.
    dos::DosError ReadSlot(std::uint32_t index, const std::uint8_t*& slot);
    // As ReadSlot, for changing it; the volume's FlushDirectories writes it.
    dos::DosError ChangeSlot(std::uint32_t index, std::uint8_t*& slot);

    // Adds a zeroed cluster to a subdirectory: the cluster is cleared on the
    // medium first, then marked in the FAT, then linked. error::AccessDenied
    // for the root or a directory already at its largest, error::DiskFull
    // when no cluster is free.
    dos::DosError Grow();

private:
    std::uint64_t SectorOfSlot(std::uint32_t index, std::uint32_t& offset) const;

    FatVolume* volume_ = nullptr;
    std::uint32_t firstCluster_ = 0;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> clusters_;
};

}  // namespace fat
