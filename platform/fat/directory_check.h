#pragma once
// The check every change of a directory passes first: that the directory is
// really one. A damaged floppy can hold an entry that calls a file's cluster
// a directory; writing into such a "directory", or freeing it, would destroy
// the file. So a subdirectory may be written or removed only when its first
// slot is "." naming its own first cluster, its second ".." naming its
// parent's (0 for the root), and no cluster of its chain is linked from any
// other chain in the FAT. The root lies outside the FAT and always passes.

#include <cstdint>

#include "platform/dos/dos_types.h"
#include "platform/fat/directory_lookup.h"
#include "platform/fat/fat_volume.h"

namespace fat {

// The directory at the end of `lineage` (its ancestors before it).
// DamagedStructure when it fails the check above; nothing is written.
dos::DosError CheckDirectoryForWriting(FatVolume& volume, const DirectoryLineage& lineage);

// The same for the subdirectory starting at `cluster` inside the directory
// at the end of `lineage`.
dos::DosError CheckSubdirectoryForWriting(FatVolume& volume, const DirectoryLineage& lineage, std::uint32_t cluster);

}  // namespace fat
