#pragma once
// Opening what a search found through the repository tree's own nodes, so
// that one repository has one node however it was reached: the ancestors of
// the found record are expanded in the main window (library, then box, then
// bin, each found by its identifier), then the node's entry is found and
// its View runs (a disk opens its View Disk dialog).
//
// Entries are found by walking the repository list and comparing level and
// identifier; a repository whose entry is not there (its ancestor holds no
// such child) is passed over. Expanding is `Expand` with shiftAll set and
// quiet clear: an ancestor without children shows its notice.

#include <cstdint>

#include "store/record_codes.h"

namespace tree {
struct ListEntry;
class RepositoryNode;
}  // namespace tree

namespace win {
class Window;
}

namespace search {

// The entry shown for the repository of that level and identifier, nullptr
// when there is none (or no repository list).
tree::ListEntry* FindShownEntry(store::Level level, std::int32_t identifier);

// Expands the ancestors `found` names (by the identifiers it holds), then
// opens the tree node's view with `caller` as its calling window. False
// when the repository's entry was not found.
bool RevealAndView(const tree::RepositoryNode& found, win::Window* caller);

}  // namespace search
