#include "disk/directory_queue.h"

#include <algorithm>
#include <cctype>

namespace disk {

int ComparePathsIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int left = std::toupper(static_cast<unsigned char>(a[i]));
        const int right = std::toupper(static_cast<unsigned char>(b[i]));
        if (left != right) return left < right ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {

auto LowerBound(std::vector<PathItem>& items, std::string_view path) {
    return std::lower_bound(items.begin(), items.end(), path, [](const PathItem& item, std::string_view key) {
        return ComparePathsIgnoringCase(item.path, key) < 0;
    });
}

}  // namespace

bool DirectoryQueue::Add(std::string_view path) {
    const std::string_view cut = path.substr(0, PathItem::MaxLength);
    auto place = LowerBound(items_, cut);
    if (place != items_.end() && ComparePathsIgnoringCase(place->path, cut) == 0) return false;
    items_.insert(place, PathItem{std::string(cut)});
    return true;
}

void DirectoryQueue::Remove(std::string_view path) {
    auto place = LowerBound(items_, path);
    if (place != items_.end() && ComparePathsIgnoringCase(place->path, path) == 0) items_.erase(place);
}

}  // namespace disk
