#pragma once
// Finding things in the directory tree of a volume: what a slot holds, a
// name in one directory, the directory a drive path names.
//
// Paths are absolute within the drive ("\", "\GAMES", "\GAMES\DOOM.EXE"), as
// the DOS layer hands them on. A directory met twice on the way down (one
// that contains itself or an ancestor) is damage, so no walk can loop.

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/fat/directory.h"
#include "platform/fat/directory_record.h"
#include "platform/fat/fat_volume.h"

namespace fat {

// Where a directory entry lives: the first cluster of its directory (0 for
// the root) and its slot there.
struct EntryPlace {
    std::uint32_t directoryCluster = 0;
    std::uint32_t slot = 0;
    friend auto operator<=>(const EntryPlace&, const EntryPlace&) = default;
};

struct FoundEntry {
    EntryPlace place;
    DirectoryRecord record;
};

// The first clusters of the directories from the root (0) down to one directory.
struct DirectoryLineage {
    std::vector<std::uint32_t> clusters{0};
    std::uint32_t Current() const { return clusters.back(); }
    bool Contains(std::uint32_t cluster) const;
};

enum class EntryKind {
    File,
    Subdirectory,
    Label,     // the volume label (root only)
    Dot,       // "." as the first slot of a subdirectory
    DotDot,    // ".." as the second slot of a subdirectory
    Ignored,   // a label outside the root: DOS never shows it
    Damaged,   // a name or value DOS could never have written
};

// What an in-use slot holds, judged by its name, attributes, place and cluster.
EntryKind JudgeEntry(const DirectoryRecord& record, std::uint32_t slot, bool inRoot, const VolumeGeometry& geometry);

// Splits "\A\B.TXT" into "\A" and "B.TXT", "\X" into "\" and "X".
// False for a path that does not start with a backslash.
bool SplitLastComponent(std::string_view path, std::string_view& directory, std::string_view& last);

// The directory `path` names. error::PathNotFound when a component is
// missing, is no directory or is not a valid name; DamagedStructure when the
// way down is damaged.
dos::DosError FindDirectory(FatVolume& volume, std::string_view path, DirectoryLineage& lineage);

// The file or subdirectory called `name` in `directory` (never the label,
// "." or ".."); `found` stays empty when there is none. DamagedStructure
// when the entry of that name is damaged.
dos::DosError FindName(Directory& directory, const VolumeGeometry& geometry, const ShortName& name,
                       std::optional<FoundEntry>& found);

// Whether a subdirectory holds nothing but "." and "..".
dos::DosError IsDirectoryEmpty(Directory& directory, bool& empty);

// Reads the record in one slot (that must be in use).
dos::DosError ReadRecord(FatVolume& volume, const EntryPlace& place, DirectoryRecord& record);
// Writes a record into its slot in the directory cache.
dos::DosError WriteRecord(FatVolume& volume, const EntryPlace& place, const DirectoryRecord& record);

}  // namespace fat
