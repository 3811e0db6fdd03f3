#include "diskview/directory_selection.h"

namespace diskview {

void DirectorySelection::Add(std::string path, std::uint16_t line) {
    if (path.size() > PathLimit) path.resize(PathLimit);
    items_.push_back({std::move(path), line});
}

}  // namespace diskview
