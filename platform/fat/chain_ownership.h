#pragma once
// Whether a chain of clusters belongs to one entry alone, asked before any
// of its clusters is freed or written as a directory. A damaged floppy can
// hold chains that run into each other (a file's last cluster linked on into
// another file's first, two tails merged, two entries naming one first
// cluster); freeing such a chain would free clusters another entry still
// holds, and that file would read as free space. The whole FAT and every
// directory are read for the answer: on a floppy a few dozen sectors.

#include <cstdint>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/fat/fat_volume.h"

namespace fat {

// None when `chain` (an entry's chain, first cluster first) is its own: its
// first cluster is named by one entry at most and linked from no FAT entry,
// and each later cluster is linked from its own chain alone and is no
// entry's first cluster. DamagedStructure otherwise.
dos::DosError CheckChainIsItsOwn(FatVolume& volume, const std::vector<std::uint32_t>& chain);

}  // namespace fat
