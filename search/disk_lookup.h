#pragma once
// The disk of each file a search finds, by the disk identifier the file
// record holds. DWVOL.DAT is read once per search, when the first file is
// found, into a table of identifier, position and record bytes (the first
// record of each identifier that reading yields, as a search of the file
// from its start finds it), none of them decoded;
// each disk is kept once and all the lines of its files show that one
// record. A disk the file does not hold gives 872 "Can't find the disk
// indicated." (caption "Error", exclamation) once per search, and its
// lines show no disk.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "search/found_disks.h"
#include "store/vol_record.h"

namespace win {
class Window;
}

namespace search {

class DiskLookup {
public:
    // Found disks are kept in `disks`; messages are owned by `owner`.
    DiskLookup(FoundDisks& disks, const win::Window* owner);

    // The disk of that identifier, nullptr when there is none.
    const FoundDisks::Disk* Find(std::int32_t diskId);

private:
    void ReadIndex();

    FoundDisks& found_;
    const win::Window* owner_;
    bool indexed_ = false;
    struct Indexed {
        std::size_t offset;  // of its bytes in records_
        std::int32_t position;
    };
    std::unordered_map<std::int32_t, Indexed> disks_;
    std::vector<std::uint8_t> records_;
    std::unordered_map<std::int32_t, const FoundDisks::Disk*> kept_;
    std::unordered_set<std::int32_t> reported_;
    std::int32_t previousId_ = 0;
    const FoundDisks::Disk* previous_ = nullptr;
};

}  // namespace search
