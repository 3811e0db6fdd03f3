#pragma once
// The directory lines a command of a View Disk dialog works on: for each,
// the line's path (its text up to the first tab, as stored: " :\GAMES") and
// the line's number.

#include <cstdint>
#include <string>
#include <vector>

namespace diskview {

struct DirectorySelectionItem {
    std::string path;  // at most 67 characters
    std::uint16_t line = 0;
};

class DirectorySelection {
public:
    // Longest path an item keeps (a 68-byte field).
    static constexpr std::size_t PathLimit = 67;

    DirectorySelection() { items_.reserve(10); }

    // Keeps at most PathLimit characters of the path.
    void Add(std::string path, std::uint16_t line);
    void Clear() { items_.clear(); }

    bool IsEmpty() const { return items_.empty(); }
    std::size_t Count() const { return items_.size(); }
    const std::vector<DirectorySelectionItem>& Items() const { return items_; }

private:
    std::vector<DirectorySelectionItem> items_;
};

}  // namespace diskview
