#include "tree/repository_node.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "shared/low_memory.h"
#include "store/keep_deleted.h"
#include "store/record_places.h"
#include "tree/children_list.h"
#include "tree/disk_leaf.h"
#include "tree/geometry.h"
#include "tree/message_boxes.h"
#include "tree/repository_list.h"
#include "tree/tree_messages.h"

namespace tree {
namespace {

constexpr std::size_t MaxNameLength = store::RepositoryHead::NameWidth - 1;
constexpr std::size_t MaxCommentLength = store::RepositoryHead::CommentWidth - 1;

win::StringId NothingInsideMessage(store::Level level) {
    switch (level) {
    case store::Level::Library: return message::LibraryHoldsNoBoxes;
    case store::Level::Box: return message::BoxHoldsNoBins;
    case store::Level::Bin: return message::BinHoldsNoDisks;
    default: return message::DiskHoldsNoFiles;
    }
}

store::Level LevelBelow(store::Level level) { return store::Level(std::uint8_t(level) + 1); }

}  // namespace

RepositoryNode::RepositoryNode(store::Level level) {
    static std::uint64_t nodesMade = 0;
    serial_ = ++nodesMade;
    head_.level = std::uint8_t(level);
}

RepositoryNode::~RepositoryNode() = default;

void RepositoryNode::SetName(std::string_view name) { head_.name = std::string(name.substr(0, MaxNameLength)); }

void RepositoryNode::SetComment(std::string_view comment) {
    head_.comment = std::string(comment.substr(0, MaxCommentLength));
}

std::int32_t RepositoryNode::OwnerId(store::Level) const { return NoIdentifier; }

void RepositoryNode::SetOwnerId(store::Level, std::int32_t) {}

bool RepositoryNode::DescendsFrom(const RepositoryNode& ancestor) const {
    return Level() > ancestor.Level() && OwnerId(ancestor.Level()) == ancestor.Identifier();
}

void RepositoryNode::TakeAncestorsFrom(const RepositoryNode& parent) {
    for (store::Level level : {store::Level::Library, store::Level::Box, store::Level::Bin}) {
        if (level >= parent.Level()) break;
        SetOwnerId(level, parent.OwnerId(level));
    }
    SetOwnerId(parent.Level(), parent.Identifier());
}

bool RepositoryNode::HasChildren() const { return children_ && !children_->IsEmpty(); }

bool RepositoryNode::InitNew(std::string_view name, std::string_view comment, std::uint8_t colour) {
    if (!shared::ConfirmLowMemory()) return false;
    SetName(name);
    SetComment(comment);
    head_.status = store::RecordStatus::Active;
    head_.colour = colour;
    if (Level() != store::Level::Disk && !MakeChildList(false)) return false;
    const std::optional<store::RecordPlace> place = store::PlaceNewRecord(Level());
    if (!place) return false;
    head_.identifier = place->identifier;
    head_.position = place->position;
    return true;
}

bool RepositoryNode::MakeChildList(bool equalNamesAdmitted) {
    children_.reset(new (std::nothrow)
                        ChildrenList(equalNamesAdmitted ? EqualNames::Admitted : EqualNames::Refused));
    if (children_) return true;
    ShowMainBox({message::CannotCreateObject, message::CaptionWarning, win::BoxIcon::Exclamation}, Name() + ".");
    return false;
}

bool RepositoryNode::CreateChildList() { return MakeChildList(true); }

void RepositoryNode::DisposeEntry() {
    if (!entry_) return;
    if (entry_->expanded) Collapse(false);
    RepositoryList* list = TheRepositoryList();
    if (list && list->Holds(entry_)) list->DisposeEntry(entry_);
    entry_ = nullptr;
}

void RepositoryNode::ReleaseNode() {
    if (RepositoryList* list = TheRepositoryList()) list->ForgetMoving(this);
    if (children_) children_->DestroyAll();
    DisposeEntry();
    if (dirty_) {
        WriteBack();
        dirty_ = false;
    }
}

void RepositoryNode::GiveChildrenEntries() {
    RepositoryList* list = TheRepositoryList();
    if (!list || !entry_ || !children_) return;
    // The template: a level further right, on the node's own row.
    const win::Rect base = entry_->rect;
    for (std::size_t k = 0; k < children_->Count(); ++k) {
        RepositoryNode& child = children_->At(k);
        const win::Rect rect = ChildRect(base, int(k) + 1);
        if (child.entry_) {
            child.entry_->rect = rect;
        } else {
            list->AddEntry(LevelBelow(Level()), &child, rect);
        }
    }
}

bool RepositoryNode::LoadChildren() { return false; }

void RepositoryNode::Expand(bool shiftAll, bool quiet) {
    store::SetKeepDeleted(false);
    RepositoryList* list = TheRepositoryList();
    if (!list || !entry_ || entry_->expanded || !children_) return;
    list->Pack();
    if (!children_->IsEmpty()) {
        GiveChildrenEntries();
    } else if (!LoadChildren()) {
        if (!quiet)
            ShowBox(&list->Window(), {NothingInsideMessage(Level()), message::CaptionNotification,
                                      win::BoxIcon::Exclamation});
        list->Window().Invalidate(true);
        return;
    }
    entry_->expanded = true;
    const int rows = shiftAll ? int(children_->Count()) : 1;
    std::unordered_set<const RepositoryNode*> children;
    for (std::size_t k = 0; k < children_->Count(); ++k) children.insert(&children_->At(k));
    const ListEntry* own = entry_;
    list->MoveEntriesBelow(entry_->rect.top, RowPitch * rows, [&children, own](const ListEntry& entry) {
        return &entry == own || children.contains(entry.node);
    });
    shownCount_ = int(children_->Count());
    if (parent_ && Level() != store::Level::Disk) parent_->CountShown();
    list->Window().Invalidate(true);
}

void RepositoryNode::Collapse(bool keepOne) {
    if (!entry_ || !entry_->expanded) return;
    entry_->expanded = false;
    const int count = children_ ? int(children_->Count()) : 0;
    // keepOne: the last child was just added and has no entry yet.
    const int rows = std::max(0, keepOne ? count - 1 : count);
    for (int k = 0; k < count; ++k) {
        RepositoryNode& child = children_->At(std::size_t(k));
        if (child.Level() == store::Level::Disk) static_cast<DiskLeaf&>(child).ReleaseFiles();
        child.DisposeEntry();
    }
    if (RepositoryList* list = TheRepositoryList()) list->MoveEntriesBelow(entry_->rect.top, -RowPitch * rows);
    shownCount_ = 0;
    if (Level() != store::Level::Disk && parent_) parent_->CountShown();
}

void RepositoryNode::CountShown() {
    int count = 0;
    if (const RepositoryList* list = TheRepositoryList()) {
        for (const ListEntry* entry : list->Entries())
            if (entry->node && entry->node->DescendsFrom(*this)) ++count;
    }
    shownCount_ = count;
}

void RepositoryNode::PropagateIds() {
    if (!children_) return;
    for (std::size_t k = 0; k < children_->Count(); ++k) children_->At(k).TakeAncestorsFrom(*this);
    for (std::size_t k = 0; k < children_->Count(); ++k) {
        RepositoryNode& child = children_->At(k);
        if (child.HasChildren()) child.PropagateIds();
    }
}

}  // namespace tree
