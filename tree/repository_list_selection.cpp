// RepositoryList: the commands on the selected entries.

#include <memory>

#include "platform/win/device_context.h"
#include "tree/message_boxes.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"
#include "tree/tree_messages.h"

namespace tree {

void RepositoryList::ClearSelection() {
    Pack();
    const std::unique_ptr<win::DeviceContext> dc = window_.MeasuringContext();
    for (const auto& owned : entries_) {
        if (!owned->selected) continue;
        owned->selected = false;
        InvalidateEntry(*owned, dc.get());
    }
    selectedCount_ = 0;
}

void RepositoryList::ExpandSelected() {
    // Expanding appends entries: the list is walked by position.
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        ListEntry* entry = entries_[k].get();
        if (entry && entry->selected && !entry->expanded && entry->node) entry->node->Expand(true, false);
    }
    ClearSelection();
}

void RepositoryList::CollapseSelected(bool clearing) {
    Pack();
    // Collapsing empties the slots of descendant entries as it goes.
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        ListEntry* entry = entries_[k].get();
        if (entry && entry->selected && entry->expanded && entry->node) entry->node->Collapse(false);
    }
    if (clearing) ClearSelection();
    Repaint(true);
}

void RepositoryList::CollapseAll() {
    for (std::size_t k = entries_.size(); k-- > 0;) {
        ListEntry* entry = entries_[k].get();
        if (entry && entry->level == store::Level::Library && entry->node) entry->node->Collapse(false);
    }
    Repaint(true);
}

void RepositoryList::DeleteSelected() {
    CollapseSelected(false);
    if (selectedCount_ > 0) {
        for (std::size_t k = entries_.size(); k-- > 0;) {
            if (k >= entries_.size()) continue;
            ListEntry* entry = entries_[k].get();
            if (entry && entry->selected && entry->node) entry->node->Delete(false);
        }
    } else {
        ShowBox(&window_, {message::NothingSelectedForDeletion, message::CaptionError, win::BoxIcon::Exclamation});
    }
    ClearSelection();
    Repaint(true);
}

void RepositoryList::ViewSelected() {
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        ListEntry* entry = entries_[k].get();
        if (!entry || !entry->selected || !entry->node) continue;
        if (entry->expanded) {
            ShowBox(&window_, {message::ExpandedCannotBeViewed, message::CaptionNotification, win::BoxIcon::Exclamation});
        } else {
            entry->node->View(&window_);
        }
    }
    ClearSelection();
    Repaint(true);
}

}  // namespace tree
