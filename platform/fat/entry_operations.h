#pragma once
// Changes to directory entries: creating and deleting files, renaming,
// attributes, making and removing directories.
//
// Each change is written out before the call returns, in an order that an
// interrupted call cannot turn into clusters shared by two entries: a new
// cluster is cleared and taken in the FAT before an entry points to it; an
// entry is deleted before its clusters are freed. Every change checks first
// that each directory it writes into, or removes, is a real one
// (directory_check.h), and that a chain about to be freed is its entry's
// alone (chain_ownership.h); otherwise it answers DamagedStructure and
// writes nothing.

#include <cstdint>
#include <string_view>

#include "platform/dos/dos_types.h"
#include "platform/fat/directory_lookup.h"
#include "platform/fat/fat_volume.h"

namespace fat {

// An entry with the directories from the root down to the one that holds it.
struct LocatedEntry : FoundEntry {
    DirectoryLineage lineage;
};

// The file or subdirectory a path names. error::PathNotFound when its
// directory is missing, error::FileNotFound when the entry is (or the name
// is not a valid one); the root has no entry and is not found either.
dos::DosError LocateEntry(FatVolume& volume, std::string_view path, LocatedEntry& entry);

// Creates a file with `attributes` (the archive bit added), or empties an
// existing one and gives it those attributes. error::AccessDenied for a
// device name ("CON", "NUL.TXT": DOS would open the device; so also for a new
// name in RenameEntry and MakeDirectory), a read-only file, a directory of that name, directory or label attributes,
// or a directory without a free slot (the root is full, or the disk is too
// full to grow a subdirectory), as DOS answers.
dos::DosError CreateFile(FatVolume& volume, std::string_view path, std::uint8_t attributes, dos::DosDateTime now,
                         FoundEntry& created);

// Deletes a file (not a directory); error::AccessDenied when it is read-only,
// DamagedStructure (nothing written) when it shares clusters with another chain.
dos::DosError DeleteFile(FatVolume& volume, const LocatedEntry& entry);

// Renames a file or directory in place, or moves a file to another directory.
// error::AccessDenied when the new name exists or a directory would move.
dos::DosError RenameEntry(FatVolume& volume, const LocatedEntry& entry, std::string_view newPath);

// Gives a file or directory new attributes (read-only, hidden, system,
// archive); a directory keeps its directory bit.
dos::DosError ChangeAttributes(FatVolume& volume, const LocatedEntry& entry, std::uint8_t attributes);

// Makes a directory with its "." and ".." entries.
dos::DosError MakeDirectory(FatVolume& volume, std::string_view path, dos::DosDateTime now);

// Removes an empty, writable subdirectory.
dos::DosError RemoveDirectory(FatVolume& volume, const LocatedEntry& entry);

}  // namespace fat
