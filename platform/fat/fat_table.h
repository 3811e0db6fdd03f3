#pragma once
// The file allocation table of a mounted volume: one entry per cluster,
// 12 or 16 bits wide, saying which cluster follows (or that it is free, bad
// or the last of its chain).
//
// Sectors of the first FAT copy are read when an entry in them is first
// needed (another copy stands in for a sector that cannot be read). Changed
// sectors are written by Flush to every copy, first copy first, so the
// copies stay in step. Only clusters 2 .. clusterCount + 1 are ever looked
// at or changed; any other number is a damaged structure.

#include <cstdint>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/fat/block_device.h"
#include "platform/fat/volume_geometry.h"

namespace fat {

enum class FatEntryKind {
    Free,     // 0
    Next,     // a data cluster of this volume
    Last,     // end of chain: FF8-FFF, FFF8-FFFF
    Bad,      // FF7, FFF7
    Invalid,  // 1, reserved values, or a cluster outside the volume
};

class FatTable {
public:
    FatTable(BlockDevice& device, const VolumeGeometry& geometry);

    // The entry of `cluster`; DamagedStructure when the cluster is not a data cluster.
    dos::DosError Get(std::uint32_t cluster, std::uint32_t& value);
    // Changes the entry of `cluster` in memory; Flush writes it.
    dos::DosError Set(std::uint32_t cluster, std::uint32_t value);

    FatEntryKind Classify(std::uint32_t value) const;
    // The value written to end a chain (FFF or FFFF).
    std::uint32_t EndOfChain() const;

    // Free entries among clusters 2 .. clusterCount + 1.
    dos::DosError CountFree(std::uint32_t& freeClusters);
    // Up to `wanted` free clusters, searched from where the last search
    // stopped; they stay free until their entries are Set. Fewer than
    // `wanted` means the disk is full.
    dos::DosError FindFree(std::uint32_t wanted, std::vector<std::uint32_t>& clusters);

    // Writes every changed sector to every FAT copy.
    dos::DosError Flush();
    bool HasChanges() const;
    // Whether exactly one sector is changed and it holds the whole entry of
    // `cluster` too: a change to that entry then reaches the medium in the
    // same single-sector write as the others, whole or not at all.
    bool OneChangedSectorHolds(std::uint32_t cluster) const;
    // Forgets every sector read or changed (after a failed write, or a medium change).
    void Drop();
    // Whether the sectors of the first copy kept in memory, among the first
    // `count`, equal `firstCopy` (those sectors as the medium holds them now).
    bool MatchesMedium(std::uint32_t count, const std::uint8_t* firstCopy) const;
    // How many of the first `limit` sectors must be read to cover every one
    // kept in memory among them.
    std::uint32_t LoadedSectorsBefore(std::uint32_t limit) const;

private:
    dos::DosError LoadSector(std::uint32_t fatSector);
    dos::DosError EntryBytes(std::uint32_t cluster, std::uint32_t& offset);

    BlockDevice& device_;
    VolumeGeometry geometry_;
    std::vector<std::uint8_t> bytes_;
    std::vector<bool> loaded_;
    std::vector<bool> changed_;
    std::uint32_t searchStart_ = 2;
};

}  // namespace fat
