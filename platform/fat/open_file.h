#pragma once
// What the drive knows of one open file. Every handle to the same directory
// entry shares one of these, so two handles never disagree about the
// file's size or clusters.

#include <cstdint>
#include <vector>

#include "platform/fat/directory_lookup.h"
#include "platform/fat/directory_record.h"

namespace fat {

struct OpenFile {
    EntryPlace place;
    DirectoryRecord record;             // as on the medium after the last call
    std::vector<std::uint32_t> chain;   // checked when read: it covers record.size
    std::uint64_t generation = 0;       // the medium state it was read from
    bool reloadNeeded = false;          // a failed call may have left the medium otherwise
};

}  // namespace fat
