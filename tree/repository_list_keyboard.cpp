// RepositoryList: the selection from the keyboard, with the keys that the
// scrolling keys and Enter leave free. The entries are taken in the order
// they show, top to bottom, which is not the list's order.

#include <algorithm>
#include <memory>

#include "platform/win/device_context.h"
#include "tree/geometry.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"

namespace tree {

std::vector<ListEntry*> RepositoryList::ShownInOrder() {
    Pack();
    std::vector<ListEntry*> shown;
    for (const auto& owned : entries_)
        if (owned->visible) shown.push_back(owned.get());
    std::stable_sort(shown.begin(), shown.end(),
                     [](const ListEntry* a, const ListEntry* b) { return a->rect.top < b->rect.top; });
    return shown;
}

void RepositoryList::AddToSelection(ListEntry& entry) {
    if (!entry.selected) {
        entry.selected = true;
        ++selectedCount_;
    }
    const std::unique_ptr<win::DeviceContext> dc = window_.MeasuringContext();
    InvalidateEntry(entry, dc.get());
}

void RepositoryList::SelectOnly(ListEntry& entry) {
    ClearSelection();
    AddToSelection(entry);
}

void RepositoryList::ScrollIntoView(const ListEntry& entry) {
    const win::Rect shown = ScreenRect(entry);
    const int height = window_.ClientRect().Height();
    int position = window_.ScrollPos();
    if (shown.top < 0)
        position -= (RowPitch - 1 - shown.top) / RowPitch;
    else if (shown.bottom > height)
        position += (shown.bottom - height + RowPitch - 1) / RowPitch;
    else
        return;
    window_.SetScrollPos(position);
    Repaint(true);
}

bool RepositoryList::MoveSelectionByKey(win::Key key, win::Modifiers modifiers) {
    if (modifiers.alt) return false;
    if (key == win::Key::Tab || key == win::Key::Home || key == win::Key::End) {
        const std::vector<ListEntry*> shown = ShownInOrder();
        if (shown.empty()) return true;
        const auto first = std::find_if(shown.begin(), shown.end(), [](const ListEntry* e) { return e->selected; });
        const auto last = std::find_if(shown.rbegin(), shown.rend(), [](const ListEntry* e) { return e->selected; });
        ListEntry* target = nullptr;
        bool adding = modifiers.shift;
        if (key == win::Key::Home) {
            target = shown.front();
        } else if (key == win::Key::End) {
            target = shown.back();
        } else if (modifiers.shift) {
            // Shift+Tab goes back, as in every dialog; Ctrl adds.
            target = first == shown.end() ? shown.back() : first == shown.begin() ? *first : *(first - 1);
            adding = modifiers.control;
        } else {
            target = last == shown.rend() ? shown.front() : last == shown.rbegin() ? *last : *(last - 1);
            adding = modifiers.control;
        }
        if (adding)
            AddToSelection(*target);
        else
            SelectOnly(*target);
        ScrollIntoView(*target);
        return true;
    }
    if (key == win::Key::Right) {
        // Expanding appends entries: the list is walked by position.
        for (std::size_t k = 0; k < entries_.size(); ++k) {
            ListEntry* entry = entries_[k].get();
            if (entry && entry->selected && !entry->expanded && entry->node) entry->node->Expand(true, false);
        }
        Repaint(true);
        return true;
    }
    if (key == win::Key::Left) {
        const std::vector<ListEntry*> shown = ShownInOrder();
        const bool anyExpanded =
            std::any_of(shown.begin(), shown.end(), [](const ListEntry* e) { return e->selected && e->expanded; });
        if (anyExpanded) {
            CollapseSelected(false);
            // Selected entries below a collapsed one went with it.
            Pack();
            selectedCount_ = int(std::count_if(entries_.begin(), entries_.end(),
                                               [](const auto& owned) { return owned->selected; }));
            return true;
        }
        ListEntry* only = nullptr;
        for (ListEntry* entry : shown) {
            if (!entry->selected) continue;
            if (only) return true;  // several: no single parent to go to
            only = entry;
        }
        if (only && only->node && only->node->Parent() && only->node->Parent()->Entry()) {
            ListEntry& parent = *only->node->Parent()->Entry();
            SelectOnly(parent);
            ScrollIntoView(parent);
        }
        return true;
    }
    return false;
}

}  // namespace tree
