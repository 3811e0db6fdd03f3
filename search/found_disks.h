#pragma once
// The disks a disk search's lines show. A search may list a hundred
// thousand lines, so a found disk is only its record's bytes, kept once
// however many lines show it; the record is decoded, and the disk's node
// made, when one of its lines is viewed, shown or exported or the list is
// printed (lines_as_nodes.h). A line's item value is its disk's entry
// here (0: the line shows no disk). The nodes only describe what was
// found: nothing writes them back, and View opens the tree's own node.
//
//   FoundDisks::Disk* disk = disks.Keep(bytes, position);
//   list.InsertString(-1, text, FoundDisks::ItemOf(disk));
//   if (const tree::RepositoryNode* node = disks.LineNode(list, index)) ...

#include <array>
#include <cstdint>
#include <memory>

#include "platform/win/list_box.h"
#include "search/stable_entries.h"
#include "store/vol_record.h"
#include "tree/repository_node.h"

namespace search {

class FoundDisks {
public:
    struct Disk {
        std::array<std::uint8_t, store::VolRecord::Length> bytes;
        std::int32_t position;
        std::unique_ptr<tree::RepositoryNode> node;  // made on first use

        std::int32_t Identifier() const;
        // The record, as a pass of the disk file reads it.
        store::VolRecord Record() const;
    };

    FoundDisks() = default;
    FoundDisks(const FoundDisks&) = delete;
    FoundDisks& operator=(const FoundDisks&) = delete;

    // Keeps a found disk's record, read at `position` (its Length bytes);
    // the entry stays where it is until Clear.
    Disk* Keep(store::ConstBytes bytes, std::int32_t position);
    static win::ItemData ItemOf(const Disk* disk) { return reinterpret_cast<win::ItemData>(disk); }
    // The node of the disk a line shows, made when first asked for; nullptr
    // when the line shows no disk.
    static tree::RepositoryNode* LineNode(const win::ListBox& list, int index);
    // The found disk a line shows; nullptr when it shows none.
    static const Disk* LineDisk(const win::ListBox& list, int index);
    void Clear() { disks_.Clear(); }

private:
    static tree::RepositoryNode* NodeOf(Disk& disk);

    StableEntries<Disk> disks_;
};

}  // namespace search
