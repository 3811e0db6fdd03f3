#pragma once
// The directories a walk of a floppy still has to visit, and the list of
// directories an Erase scan removes at its end: PathItems kept in order of
// their path texts compared without regard to case, each path at most once.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace disk {

// One directory path with its drive letter ("A:\LETTERS"), at most 67
// characters.
struct PathItem {
    static constexpr std::size_t MaxLength = 67;
    std::string path;
};

class DirectoryQueue {
public:
    // Adds a path, cut to PathItem::MaxLength characters, at its place;
    // false (nothing added) when an equal path is there already.
    bool Add(std::string_view path);

    bool IsEmpty() const { return items_.empty(); }
    std::size_t Count() const { return items_.size(); }
    // The smallest path. The queue must not be empty.
    const PathItem& First() const { return items_.front(); }
    // Removes the item whose path equals `path` (ignoring case), if there is one.
    void Remove(std::string_view path);

    // In order, smallest first.
    const std::vector<PathItem>& Items() const { return items_; }

private:
    std::vector<PathItem> items_;
};

// Compares two paths ignoring the case of ASCII letters: < 0, 0 or > 0.
int ComparePathsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace disk
