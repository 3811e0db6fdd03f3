#include "tree/record_copies.h"

#include <memory>

#include "tree/children_list.h"
#include "tree/deleted_disk_views.h"
#include "tree/geometry.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"

namespace tree {
namespace {

RepositoryNode* LiveChildWithIdentifier(const RepositoryNode& node, std::int32_t identifier) {
    const ChildrenList* children = node.Children();
    if (!children) return nullptr;
    for (std::size_t index = 0; index < children->Count(); ++index) {
        RepositoryNode& child = children->At(index);
        if (child.Identifier() == identifier && !child.IsGone()) return &child;
    }
    return nullptr;
}

// Takes the node out of the list and out of its owner, and destroys it.
void Drop(RepositoryNode& node, LibraryCollection& libraries) {
    if (ListEntry* entry = node.Entry()) {
        const int top = entry->rect.top;
        node.DisposeEntry();
        if (RepositoryList* list = TheRepositoryList()) list->MoveEntriesBelow(top, -RowPitch);
    }
    RepositoryNode* parent = node.Parent();
    std::unique_ptr<RepositoryNode> owned;
    if (!parent) {
        owned = libraries.Remove(&node);
    } else if (ChildrenList* siblings = parent->Children()) {
        owned = siblings->Remove(&node);
        if (siblings->IsEmpty() && parent->Entry()) parent->Entry()->expanded = false;
    }
    for (RepositoryNode* ancestor = parent; ancestor; ancestor = ancestor->Parent()) ancestor->CountShown();
}

// Drops the deleted children of `node`, at any depth; true when one was dropped.
bool DropDeletedBelow(RepositoryNode& node, LibraryCollection& libraries) {
    ChildrenList* children = node.Children();
    if (!children) return false;
    bool dropped = false;
    for (std::size_t index = children->Count(); index-- > 0;) {
        RepositoryNode& child = children->At(index);
        if (child.IsGone()) {
            Drop(child, libraries);
            dropped = true;
        } else {
            dropped = DropDeletedBelow(child, libraries) || dropped;
        }
    }
    return dropped;
}

}  // namespace

RepositoryNode* TreeNodeOf(const RepositoryNode& copy) {
    const LibraryCollection* libraries = TheLibraryCollection();
    if (!libraries) return nullptr;
    const store::Level level = copy.Level();
    const std::int32_t libraryId =
        level == store::Level::Library ? copy.Identifier() : copy.OwnerId(store::Level::Library);
    RepositoryNode* node = nullptr;
    for (std::size_t index = 0; index < libraries->Count() && !node; ++index) {
        LibNode& library = libraries->At(index);
        if (library.Identifier() == libraryId && !library.IsGone()) node = &library;
    }
    for (store::Level step : {store::Level::Box, store::Level::Bin, store::Level::Disk}) {
        if (!node || step > level) break;
        node = LiveChildWithIdentifier(*node, step == level ? copy.Identifier() : copy.OwnerId(step));
    }
    if (!node || node->Level() != level || node->Position() != copy.Position()) return nullptr;
    return node;
}

void DropDeletedNodes() {
    NoticeDeletedDisks();
    LibraryCollection* libraries = TheLibraryCollection();
    if (!libraries) return;
    bool dropped = false;
    for (std::size_t index = libraries->Count(); index-- > 0;) {
        LibNode& library = libraries->At(index);
        if (library.IsGone()) {
            Drop(library, *libraries);
            dropped = true;
        } else {
            dropped = DropDeletedBelow(library, *libraries) || dropped;
        }
    }
    RepositoryList* list = TheRepositoryList();
    if (dropped && list) list->Window().Invalidate(true);
}

}  // namespace tree
