#pragma once
// Directory sectors of a mounted volume, kept in memory once read. A call
// changes sectors in the cache and writes them out with Flush, in sector
// order, at the points where the order of writes matters.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/fat/block_device.h"

namespace fat {

class SectorCache {
public:
    explicit SectorCache(BlockDevice& device);

    // The bytes of `sector`, read from the medium when not cached. The
    // pointer stays valid until the next Read, Change, Fill or Drop.
    dos::DosError Read(std::uint64_t sector, const std::uint8_t*& bytes);
    // As Read, for changing the sector; Flush writes it.
    dos::DosError Change(std::uint64_t sector, std::uint8_t*& bytes);
    // A sector whose old contents do not matter (a new directory cluster):
    // zeroed in the cache without reading it.
    std::uint8_t* Fill(std::uint64_t sector);

    dos::DosError Flush();
    bool HasChanges() const;
    void Drop();

private:
    struct Entry {
        std::vector<std::uint8_t> bytes;
        bool changed = false;
    };
    void MakeRoom();

    BlockDevice& device_;
    std::map<std::uint64_t, Entry> sectors_;
};

}  // namespace fat
