#pragma once
// The file lines a command of a View Disk dialog works on: for each, the
// file's record and the line's number. A transfer clears an item's record
// when it bypasses the file; a cleared item counts for nothing afterwards.

#include <cstdint>
#include <vector>

#include "store/file_record.h"

namespace diskview {

struct FileSelectionItem {
    store::FileRecord* record = nullptr;  // nullptr once cleared
    std::uint16_t line = 0;
};

class FileSelection {
public:
    FileSelection() { items_.reserve(10); }

    void Add(store::FileRecord* record, std::uint16_t line) { items_.push_back({record, line}); }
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
