// RepositoryNode::Delete: the node and everything below it leave the files,
// the tree and the list.

#include "platform/win/cursor.h"
#include "tree/children_list.h"
#include "tree/deletion_cascade.h"
#include "tree/geometry.h"
#include "tree/library_collection.h"
#include "tree/record_copies.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"

namespace tree {
namespace {

// Takes the node out of whatever owns it in the tree: its parent's children
// (the child with the node's record position) or the LibraryCollection.
std::unique_ptr<RepositoryNode> DetachFromOwner(RepositoryNode& node) {
    if (RepositoryNode* parent = node.Parent()) {
        ChildrenList* siblings = parent->Children();
        if (!siblings) return nullptr;
        if (std::unique_ptr<RepositoryNode> self = siblings->Remove(&node)) return self;
        return siblings->RemoveByPosition(node.Position());
    }
    if (LibraryCollection* libraries = TheLibraryCollection()) return libraries->Remove(&node);
    return nullptr;
}

}  // namespace

DeleteOutcome RepositoryNode::Delete(bool listOnly) {
    // Deleted already: its place and identifier may be a new record's by now.
    const bool gone = IsGone();
    if (!gone && !ConfirmMailedDeletion(*this)) return DeleteOutcome::Refused;

    std::unique_ptr<RepositoryNode> owned;
    if (!listOnly) {
        if (parent_) {
            if (parent_->entry_ && !parent_->entry_->expanded) parent_->Expand(false, true);
        }
        owned = DetachFromOwner(*this);
        if (parent_ && parent_->children_ && parent_->children_->IsEmpty() && parent_->entry_)
            parent_->entry_->expanded = false;
        RepositoryList* list = TheRepositoryList();
        if (list && entry_) list->MoveEntriesBelow(entry_->rect.top, -RowPitch);
    }

    SetStatus(store::RecordStatus::Deleted);
    if (!gone) {
        win::SetCursor(win::Cursor::Wait());
        DeleteDescendantRecords(Level(), Identifier());
        WriteBack();
        win::SetCursor(win::Cursor::Arrow());
    }
    // A failed rewrite was shown: the destructor must not try (and show) again.
    dirty_ = false;

    // Destroys this node (listOnly: the caller releases it).
    owned.reset();
    // Other copies of what was deleted: the tree's nodes (when a view deleted
    // its own copy) and open View Disk dialogs.
    DropDeletedNodes();
    return DeleteOutcome::Deleted;
}

}  // namespace tree
