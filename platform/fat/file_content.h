#pragma once
// Reading and writing the bytes of a file on a volume.
//
// Writes keep an order that a failure at any sector cannot turn into
// damage to other files: the data goes to clusters first, then the FAT
// takes the new clusters (as a chain of their own), then links them to the
// file, and only then does the directory entry show the new size. Shrinking
// runs the other way: the entry first, then the FAT. An interrupted call can
// leave lost clusters, never clusters shared by two files. Each step is
// written out before the next begins.

#include <cstddef>
#include <cstdint>

#include "platform/dos/dos_types.h"
#include "platform/fat/fat_volume.h"
#include "platform/fat/open_file.h"

namespace fat {

// Reads the entry at `place` and its chain. DamagedStructure when the entry
// is not a file, its chain is broken or the size goes beyond the chain.
dos::DosError LoadFile(FatVolume& volume, const EntryPlace& place, OpenFile& file);

// Reads up to `count` bytes at `position`; fewer at the end of the file.
dos::DosError ReadFileData(FatVolume& volume, const OpenFile& file, std::uint32_t position, std::uint8_t* buffer,
                           std::size_t count, std::size_t& done);

// Writes `count` bytes at `position`, growing the file (a gap after the old
// end reads as zeros). On a full disk writes what fits and returns
// error::DiskFull. The entry gets `now` and the archive attribute.
dos::DosError WriteFileData(FatVolume& volume, OpenFile& file, std::uint32_t position, const std::uint8_t* data,
                            std::size_t count, std::size_t& done, dos::DosDateTime now);

// Cuts the file at `length`, or grows it with zeros to `length` (all or
// nothing: error::DiskFull leaves it as it was). Cutting a file that shares
// clusters with another chain is refused with DamagedStructure.
dos::DosError SetFileLength(FatVolume& volume, OpenFile& file, std::uint32_t length, dos::DosDateTime now);

// Returns the clusters of a chain no entry refers to any more to the free pool.
dos::DosError FreeClusters(FatVolume& volume, const std::vector<std::uint32_t>& clusters);

}  // namespace fat
