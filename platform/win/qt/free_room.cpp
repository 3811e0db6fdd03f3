#include "platform/win/qt/free_room.h"

#include <algorithm>

namespace win::qt {
namespace {

// Pixels kept clear before a neighbour, a group box's frame (its line and
// etch), and the dialog's edge.
constexpr int kNeighbourGap = 2;
constexpr int kFrameGap = 3;
constexpr int kEdgeGap = 2;

bool SharesRows(const Rect& a, const Rect& b) { return a.top < b.bottom && b.top < a.bottom; }

}  // namespace

int FreeRoomRightEdge(const Dialog& dialog, const Control& control) {
    const Rect own = control.PixelRect();
    int edge = dialog.WindowRect().Width() - kEdgeGap;
    for (const auto& other : dialog.Controls()) {
        if (other.get() == &control) continue;
        const Rect rect = other->PixelRect();
        if (!SharesRows(own, rect)) continue;
        const bool around = other->Kind() == ControlKind::GroupBox && rect.left <= own.left && rect.right >= own.right;
        if (around)
            edge = std::min(edge, rect.right - kFrameGap);
        else if (rect.left >= own.right)
            edge = std::min(edge, rect.left - kNeighbourGap);
    }
    return std::max(edge, own.right);
}

}  // namespace win::qt
