// RepositoryList: moving boxes, bins and disks to another parent. Positions
// and own identifiers stay; the ancestor identifiers of the moved records
// and of every record below them change, and the nodes join the new parent.

#include <algorithm>

#include "platform/win/cursor.h"
#include "tree/children_list.h"
#include "tree/descendant_rewrite.h"
#include "tree/message_boxes.h"
#include "tree/pending_move.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"
#include "tree/tree_messages.h"

namespace tree {
namespace {

constexpr const char* CrossCursorName = "DWCROSS";

win::StringId WrongTargetMessage(int movingLevel) {
    switch (store::Level(movingLevel)) {
    case store::Level::Box: return message::BoxOnlyToLibrary;
    case store::Level::Bin: return message::BinOnlyToBox;
    default: return message::DiskOnlyToBin;
    }
}

void ShowMoveError(const win::Window& owner, win::StringId text) {
    ShowBox(&owner, {text, message::CaptionError, win::BoxIcon::Exclamation});
}

}  // namespace

bool RepositoryList::BeginMove() {
    if (!FirstSelected()) {
        ShowMoveError(window_, message::NoRepositoriesSelected);
        return false;
    }
    movingLevel_ = 0;
    moveList_.clear();
    for (ListEntry* entry : Entries()) {
        if (!entry->selected) continue;
        win::StringId refusal = 0;
        if (entry->level == store::Level::Library) {
            refusal = message::LibraryCannotMove;
        } else if (movingLevel_ != 0 && int(entry->level) != movingLevel_) {
            refusal = message::MixedLevelsCannotMove;
        }
        if (refusal != 0) {
            movingLevel_ = 0;
            ShowMoveError(window_, refusal);
            CancelMove();
            return false;
        }
        movingLevel_ = int(entry->level);
        moveList_.push_back(entry->node);
        entry->moverMark = true;
    }

    // Collapsing empties the slots of descendant entries: walked by slot.
    int handled = 0;
    for (std::size_t k = 0; k < entries_.size() && handled < 2; ++k) {
        ListEntry* entry = entries_[k].get();
        if (!entry || !entry->selected) continue;
        ++handled;
        if (entry->expanded && entry->node) entry->node->Collapse(false);
        entry->selected = false;
        window_.InvalidateRect(ScreenRect(*entry), true);
    }

    movePending_ = true;
    Repaint(false);
    classCursorBeforeMove_ = window_.SetClassCursor(win::LoadCursorResource(CrossCursorName));
    win::SetCursor(win::LoadCursorResource(CrossCursorName));
    return true;
}

void RepositoryList::CompleteMove(RepositoryNode& target) {
    if (int(target.Level()) != movingLevel_ - 1) {
        const win::ButtonChoice choice =
            ShowBox(&window_, {WrongTargetMessage(movingLevel_), message::CaptionError, win::BoxIcon::Exclamation,
                               win::BoxButtons::RetryCancel});
        ListEntry* targetEntry = target.Entry();
        if (choice == win::ButtonChoice::Retry) {
            if (targetEntry && targetEntry->selected) {
                targetEntry->selected = false;
                window_.InvalidateRect(ScreenRect(*targetEntry), true);
            }
            return;
        }
        ClearSelection();
        CancelMove();
        if (targetEntry) targetEntry->selected = false;
        selectedCount_ = 0;
        return;
    }
    if (moveList_.empty()) {
        ShowMoveError(window_, message::MoveListMissing);
        ClearSelection();
        CancelMove();
        return;
    }

    window_.SetClassCursor(win::Cursor::Wait());
    const bool targetWasExpanded = target.Entry() && target.Entry()->expanded;
    if (targetWasExpanded) target.Collapse(false);

    std::vector<RepositoryNode*> oldParents;
    const std::vector<RepositoryNode*> moving = moveList_;
    for (RepositoryNode* moved : moving) {
        // Deleted through another copy meanwhile: its identifier may be a new record's.
        if (moved->IsGone()) continue;
        RepositoryNode* oldParent = moved->Parent();
        std::unique_ptr<RepositoryNode> owned;
        if (oldParent) {
            if (oldParent->Entry() && oldParent->Entry()->expanded) {
                oldParent->Collapse(false);
                if (std::find(oldParents.begin(), oldParents.end(), oldParent) == oldParents.end())
                    oldParents.push_back(oldParent);
            }
            if (oldParent->Children()) owned = oldParent->Children()->Remove(moved);
        }
        if (!owned) continue;
        // The file may hold ancestors the node has not seen (its old parent's
        // move rewrote them): caught up first, the new ones are always written.
        moved->CatchUpWithFile();
        moved->SetParent(&target);
        moved->TakeAncestorsFrom(target);
        moved->WriteBack();
        if (moved->HasChildren()) moved->PropagateIds();
        RewriteDescendantRecords(*moved);
        // A target that refuses equal names drops the node from memory; its
        // records are moved all the same and show at the next start.
        if (target.Children()) target.Children()->Insert(std::move(owned));
    }
    for (RepositoryNode* oldParent : oldParents)
        if (oldParent->HasChildren()) oldParent->Expand(true, true);

    moveList_.clear();
    movePending_ = false;
    movingLevel_ = 0;

    window_.SetClassCursor(win::Cursor::Arrow());
    win::SetCursor(win::Cursor::Arrow());
    window_.DeleteMenu(message::CancelMoveCommand);
    window_.DrawMenuBar();
    ClearSelection();
    if (targetWasExpanded) target.Expand(true, true);
    Repaint(true);
}

void RepositoryList::CancelMove() {
    if (FileJobPending()) {
        EndPendingFileJob();
    } else {
        for (std::size_t k = moveList_.size(); k-- > 0;) {
            RepositoryNode* node = moveList_[k];
            if (node && node->Entry()) node->Entry()->moverMark = false;
        }
        moveList_.clear();
    }
    window_.DeleteMenu(message::CancelMoveCommand);
    window_.DrawMenuBar();
    window_.SetClassCursor(classCursorBeforeMove_);
    win::SetCursor(win::Cursor::Arrow());
    movingLevel_ = 0;
    movePending_ = false;
    Repaint(false);
}

}  // namespace tree
