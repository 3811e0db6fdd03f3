// RepositoryList::Paint: the bitmaps, names and connecting lines of the
// shown repositories, and the scroll bar's range.

#include "platform/win/device_context.h"
#include "tree/children_list.h"
#include "tree/geometry.h"
#include "tree/repository_bitmaps.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"

namespace tree {

void RepositoryList::Paint(win::DeviceContext& dc, const win::Rect& update) {
    Pack();
    const int rowsThatFit = window_.ClientRect().Height() / RowPitch;
    const int entries = int(entries_.size());
    if (entries - rowsThatFit < 1) {
        window_.SetScrollPos(0);
        window_.ShowScrollBar(false);
    } else {
        window_.SetScrollRange(0, entries - rowsThatFit);
        window_.ShowScrollBar(true);
    }

    dc.SelectPen(win::Pen{win::PenStyle::Solid, 1, win::Colour{0, 0, 0}});
    // A selected entry shows inverted: its bitmap, and its name as well.
    const int scrolled = RowPitch * window_.ScrollPos();
    for (const auto& owned : entries_) {
        const ListEntry& entry = *owned;
        if (!entry.visible) continue;
        const win::Rect rect = entry.rect.Offset(0, -scrolled);
        win::Rect reach = rect;
        if (entry.expanded && entry.node) {
            reach.bottom += RowPitch * entry.node->ShownCount();
            const ChildrenList* children = entry.node->Children();
            if (children && !children->IsEmpty() && children->Last().Entry()) {
                const win::Rect last = children->Last().Entry()->rect.Offset(0, -scrolled);
                dc.MoveTo({rect.left + LineOffset, rect.bottom});
                dc.LineTo({rect.left + LineOffset, last.bottom - LineOffset});
            }
        }
        if (reach.bottom < 0 || !reach.Intersects(update)) continue;

        dc.DrawBitmap(BitmapFor(entry), {rect.left, rect.top});
        if (entry.node) dc.TextOut({rect.right + NameGapX, rect.top + NameDropY}, entry.node->Name());
        if (entry.level != store::Level::Library) {
            dc.MoveTo({rect.left, rect.top + LineOffset});
            dc.LineTo({rect.left - ConnectorLength, rect.top + LineOffset});
        }
        if (entry.selected) {
            dc.InvertRect(rect);
            if (entry.node) dc.InvertRect(NameRect(entry, dc));
        }
    }
}

}  // namespace tree
