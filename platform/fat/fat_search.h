#pragma once
// A directory search on a FAT drive, as DOS runs it: entries in the order of
// their slots, the name matched against a pattern, the attribute mask
// deciding which kinds are seen.
//
// Normal files (read-only and archive included) are always seen; hidden
// and system files, directories and the volume label only when the mask
// holds their bit. A mask of exactly attribute::VolumeLabel finds the label
// alone. A damaged entry answers DamagedStructure for that step and the
// next Next goes on after it: a damaged entry never ends its directory. Any
// other failure ends the search (later calls answer NoMoreFiles), so a caller
// that goes on after every DamagedStructure cannot loop.

#include <cstdint>
#include <memory>

#include "platform/dos/drive_backend.h"
#include "platform/fat/directory_lookup.h"
#include "platform/fat/mounted_medium.h"
#include "platform/fat/name_pattern.h"

namespace fat {

// Whether an entry of `kind` with `attributes` is seen by a search with `mask`.
bool MaskAdmits(std::uint8_t mask, EntryKind kind, std::uint8_t attributes);

class FatSearch : public dos::BackendSearch {
public:
    FatSearch(std::shared_ptr<MountedMedium> medium, DirectoryLineage lineage, NamePattern pattern,
              std::uint8_t attributeMask);

    dos::DosError Next(dos::DirectoryEntry& entry) override;

private:
    dos::DosError NextEntry(dos::DirectoryEntry& entry, bool& entryDamaged);

    std::shared_ptr<MountedMedium> medium_;
    std::uint64_t generation_;
    DirectoryLineage lineage_;
    NamePattern pattern_;
    std::uint8_t mask_;
    std::uint32_t nextSlot_ = 0;
    bool finished_ = false;
};

}  // namespace fat
