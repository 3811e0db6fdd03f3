#pragma once
// ListEntry: one repository shown in the main window's list, with its place
// (the bitmap's rectangle in list coordinates), its selection, expansion and
// mover marks. The RepositoryList owns the entries; an entry refers to its
// node and the node back to its entry.

#include <cstdint>

#include "platform/win/win_types.h"
#include "store/record_codes.h"

namespace tree {

class RepositoryNode;

struct ListEntry {
    ListEntry(store::Level entryLevel, RepositoryNode* entryNode, const win::Rect& entryRect)
        : level(entryLevel), node(entryNode), rect(entryRect) {}

    bool visible = true;
    bool selected = false;
    bool moverMark = false;  // painted with the mover bitmap while marked for moving
    bool expanded = false;
    store::Level level;
    RepositoryNode* node;
    win::Rect rect;  // left, top, right, bottom of the bitmap, unscrolled

    // Moves the entry down (or up, negative) by `pixels`.
    void MoveDown(int pixels) { rect = rect.Offset(0, pixels); }
};

}  // namespace tree
