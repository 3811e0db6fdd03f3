#pragma once
// Entries that stay where they are until Clear, kept in blocks of many: a
// search keeps one for each of up to a hundred thousand lines, and a line's
// item value points at its entry. (A deque of entries this size holds only
// three to a block.)

#include <cstddef>
#include <memory>
#include <vector>

namespace search {

template <class Entry>
class StableEntries {
public:
    // A new entry, value-initialised.
    Entry& Add() {
        if (used_ == BlockLength || blocks_.empty()) {
            blocks_.push_back(std::make_unique<Entry[]>(BlockLength));
            used_ = 0;
        }
        return blocks_.back()[used_++];
    }
    void Clear() {
        blocks_.clear();
        used_ = 0;
    }

private:
    static constexpr std::size_t BlockLength = 256;
    std::vector<std::unique_ptr<Entry[]>> blocks_;
    std::size_t used_ = 0;
};

}  // namespace search
