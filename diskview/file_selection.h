#pragma once
// The file lines a command of a View Disk dialog works on: for each, the
// file's record, a copy of it and the line's number. A transfer reads the
// copy, because a rescan of the source disk between its stages replaces the
// disk's records. A transfer clears an item when it bypasses the file or
// fails on it; a cleared item counts for nothing afterwards.

#include <cstdint>
#include <vector>

#include "store/file_record.h"

namespace diskview {

struct FileSelectionItem {
    store::FileRecord* record = nullptr;  // the disk's record (valid until the disk is rescanned)
    std::uint16_t line = 0;
    store::FileRecord file;     // the record as it was when the line was selected
    bool cleared = false;       // bypassed, or failed in a transfer
    bool transferred = false;   // copied by the last transfer
};

class FileSelection {
public:
    FileSelection() { items_.reserve(10); }

    void Add(store::FileRecord* record, std::uint16_t line) {
        items_.push_back({record, line, record ? *record : store::FileRecord{}, record == nullptr, false});
    }
    // Forgets every item (the records themselves belong to the disk).
    void Clear() { items_.clear(); }

    bool IsEmpty() const { return items_.empty(); }
    std::size_t Count() const { return items_.size(); }
    std::vector<FileSelectionItem>& Items() { return items_; }
    const std::vector<FileSelectionItem>& Items() const { return items_; }

private:
    std::vector<FileSelectionItem> items_;
};

}  // namespace diskview
