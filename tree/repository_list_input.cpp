// RepositoryList: the scroll bar, the scrolling keys and the mouse; a click
// on an entry's bitmap or on its name hits the entry.

#include <memory>

#include "platform/win/device_context.h"
#include "platform/win/message_queue.h"
#include "tree/disk_leaf.h"
#include "tree/pending_move.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"

namespace tree {
namespace {

constexpr std::uint8_t ScanUp = 72;
constexpr std::uint8_t ScanPageUp = 73;
constexpr std::uint8_t ScanDown = 80;
constexpr std::uint8_t ScanPageDown = 81;
constexpr std::uint8_t ScanEnter = 28;

}  // namespace

int RepositoryList::ScrollTarget(win::ScrollRequest request, int position, int minimum, int maximum, int thumb) {
    switch (request) {
    case win::ScrollRequest::LineUp: return position - 1;
    case win::ScrollRequest::LineDown: return position + 1;
    case win::ScrollRequest::PageUp: return position / 2;
    case win::ScrollRequest::PageDown: {
        const int next = position + (maximum - position) / 2;
        return next == position ? maximum : next;
    }
    case win::ScrollRequest::ThumbPosition:
    case win::ScrollRequest::ThumbTrack: return thumb;
    case win::ScrollRequest::Top: return minimum;
    case win::ScrollRequest::Bottom: return maximum;
    case win::ScrollRequest::EndScroll: return position;
    }
    return position;
}

void RepositoryList::VerticalScroll(win::ScrollRequest request, int thumbPosition) {
    window_.SetScrollPos(
        ScrollTarget(request, window_.ScrollPos(), window_.ScrollMin(), window_.ScrollMax(), thumbPosition));
    Repaint(true);
}

void RepositoryList::KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers) {
    switch (scanCode) {
    case ScanUp: VerticalScroll(win::ScrollRequest::LineUp, 0); return;
    case ScanPageUp: VerticalScroll(win::ScrollRequest::PageUp, 0); return;
    case ScanDown: VerticalScroll(win::ScrollRequest::LineDown, 0); return;
    case ScanPageDown: VerticalScroll(win::ScrollRequest::PageDown, 0); return;
    case ScanEnter: {
        // The character Enter types is the one of Ctrl+M: taken out here, it
        // reaches no accelerator.
        win::Message waiting;
        win::PeekMessage(waiting, window_.Handle(), true);
        return;
    }
    default: MoveSelectionByKey(key, modifiers); return;
    }
}

ListEntry* RepositoryList::SelectAt(win::Point at) {
    Pack();
    const std::unique_ptr<win::DeviceContext> dc = window_.MeasuringContext();
    ListEntry* hit = nullptr;
    for (const auto& owned : entries_) {
        ListEntry& entry = *owned;
        if (!Hits(entry, at, dc.get())) continue;
        // A second Shift+click on a selected entry keeps it selected and is
        // not counted twice.
        if (!entry.selected) {
            entry.selected = true;
            ++selectedCount_;
        }
        InvalidateEntry(entry, dc.get());
        hit = &entry;
    }
    return hit;
}

void RepositoryList::LeftButtonDown(win::Point at, win::KeyState keys) {
    if (keys != (win::key_state::LeftButton | win::key_state::Shift)) ClearSelection();
    SelectAt(at);
}

void RepositoryList::LeftDoubleClick(win::Point at, win::KeyState) {
    OpenAt(at);
    ClearSelection();
}

void RepositoryList::RightButtonDown(win::Point at, win::KeyState) {
    if (!AnyMovePending()) return;
    ClearSelection();
    ListEntry* hit = SelectAt(at);
    if (!hit || !hit->node) return;
    if (movePending_) {
        RepositoryNode& target = *hit->node;
        target.Expand(true, true);
        CompleteMove(target);
    } else if (FileJobPending() && hit->level == store::Level::Disk) {
        HandDestinationToFileJob(static_cast<DiskLeaf&>(*hit->node));
    }
}

void RepositoryList::OpenAt(win::Point at) {
    const std::unique_ptr<win::DeviceContext> dc = window_.MeasuringContext();
    for (const auto& owned : entries_) {
        if (!owned) continue;
        ListEntry& entry = *owned;
        if (!Hits(entry, at, dc.get())) continue;
        InvalidateEntry(entry, dc.get());
        ++selectedCount_;
        RepositoryNode* node = entry.node;
        if (!node) return;
        if (entry.level == store::Level::Disk) {
            auto& disk = static_cast<DiskLeaf&>(*node);
            disk.ClearOpenedFrom();
            disk.Expand(true, false);
        } else {
            node->Expand(true, false);
        }
        return;
    }
}

}  // namespace tree
