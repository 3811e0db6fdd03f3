#pragma once
// RepositoryList: the entries of the repositories shown in the main window,
// how they are laid out, painted, scrolled, hit by the mouse and selected,
// and the move of repositories to another parent (repository_move.cpp).
//
// The list is not kept in screen order: an entry is appended when it is made
// and a removed entry leaves an empty slot until the list is packed (every
// paint, selection pass and expansion packs it). An entry always comes after
// its parent's entry, because it is made only while the parent's exists.
//
// One list exists from start-up to shutdown (TheRepositoryList); it paints
// into its main window, which also owns the message boxes it shows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/win/cursor.h"
#include "platform/win/device_context.h"
#include "platform/win/frame_window.h"
#include "platform/win/keys.h"
#include "platform/win/win_types.h"
#include "platform/win/window.h"
#include "tree/list_entry.h"

namespace tree {

class RepositoryNode;

class RepositoryList {
public:
    explicit RepositoryList(win::FrameWindow& window);
    ~RepositoryList();
    RepositoryList(const RepositoryList&) = delete;
    RepositoryList& operator=(const RepositoryList&) = delete;

    win::FrameWindow& Window() const { return window_; }

    // ---- entries -----------------------------------------------------------
    // Makes an entry (visible, nothing else set), appends it and gives it to
    // the node.
    ListEntry* AddEntry(store::Level level, RepositoryNode* node, const win::Rect& rect);
    // Invalidates the entry's rectangle on the screen (without erasing),
    // empties its slot and releases it. The node's reference is the caller's
    // to clear.
    void DisposeEntry(ListEntry* entry);
    // Takes the empty slots out.
    void Pack();
    // The slots, empty ones (nullptr) included, in list order.
    std::size_t SlotCount() const { return entries_.size(); }
    ListEntry* Slot(std::size_t index) const { return entries_[index].get(); }
    // The entries that are there, in list order.
    std::vector<ListEntry*> Entries() const;
    std::size_t EntryCount() const;
    bool Holds(const ListEntry* entry) const;
    // Moves every entry whose top lies below `top` down by `pixels` (up when
    // negative), except those `skip` names.
    void MoveEntriesBelow(int top, int pixels, const std::function<bool(const ListEntry&)>& skip = nullptr);
    // Disposes every entry, from the last to the first (shutdown).
    void DisposeAll();

    // ---- selection -----------------------------------------------------------
    int SelectedCount() const { return selectedCount_; }
    void SetSelectedCount(int count) { selectedCount_ = count; }
    // The first selected entry in list order, nullptr when none.
    ListEntry* FirstSelected() const;
    // The entry's rectangle where it shows now (scrolled).
    win::Rect ScreenRect(const ListEntry& entry) const;
    // Where the entry's name is written beside its bitmap, on the screen
    // (scrolled), measured by `dc`; empty for an entry without a node.
    win::Rect NameRect(const ListEntry& entry, const win::DeviceContext& dc) const;

    // Selects the entries under the point (client pixels); returns the last hit.
    ListEntry* SelectAt(win::Point at);
    // Expands the library, box or bin under the point, or opens the disk's view.
    void OpenAt(win::Point at);
    // Marks the selected repositories for moving (repository_move.cpp);
    // true when a move of repositories began.
    bool BeginMove();
    // Moves the marked repositories under `target`.
    void CompleteMove(RepositoryNode& target);
    void ClearSelection();
    // Ends a pending move without moving (a pending file job ends instead).
    void CancelMove();

    void ExpandSelected();
    void CollapseSelected(bool clearing);
    void CollapseAll();
    void DeleteSelected();
    void ViewSelected();

    // ---- the pending move of repositories -------------------------------
    bool MovePending() const { return movePending_; }
    // The marked nodes in list order (empty when no move is pending).
    const std::vector<RepositoryNode*>& MoveList() const { return moveList_; }
    // A node that is being destroyed leaves the move list.
    void ForgetMoving(const RepositoryNode* node);

    // ---- main-window events -------------------------------------------------
    void Paint(win::DeviceContext& dc, const win::Rect& update);
    void VerticalScroll(win::ScrollRequest request, int thumbPosition);
    // Scrolling keys by scan code: 72 line up, 73 page up, 80 line down,
    // 81 page down. Enter (28) takes the next message for the main window
    // out of the queue (the character Ctrl+M would also type) and does
    // nothing else. The keys those leave free move the selection
    // (MoveSelectionByKey).
    void KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers = {});
    // The selection from the keyboard (repository_list_keyboard.cpp), in the
    // order the entries show: Tab and Shift+Tab select the next and the
    // previous entry alone, Ctrl+Tab and Ctrl+Shift+Tab add it as a
    // Shift+click does; Home and End select the first and the last entry,
    // Shift+Home and Shift+End add it; Right expands the selected entries
    // (a disk's view opens) and Left collapses them, or selects the parent
    // of one that is not expanded. The entry moved to is scrolled into view.
    // False for any other key.
    bool MoveSelectionByKey(win::Key key, win::Modifiers modifiers);
    void LeftButtonDown(win::Point at, win::KeyState keys);
    // Only while a move is pending: the click names the move's target.
    void RightButtonDown(win::Point at, win::KeyState keys);
    void LeftDoubleClick(win::Point at, win::KeyState keys);
    // The new scroll position for a request (before the scroll bar keeps it
    // in its range).
    static int ScrollTarget(win::ScrollRequest request, int position, int minimum, int maximum, int thumb);

private:
    void Repaint(bool erase) { window_.Invalidate(erase); }
    // Whether the point hits the entry's bitmap or its name.
    bool Hits(const ListEntry& entry, win::Point at, const win::DeviceContext* dc) const;
    void InvalidateEntry(const ListEntry& entry, const win::DeviceContext* dc);
    // The shown entries in the order they show, top to bottom.
    std::vector<ListEntry*> ShownInOrder();
    void SelectOnly(ListEntry& entry);
    void AddToSelection(ListEntry& entry);
    void ScrollIntoView(const ListEntry& entry);
    void RewriteDescendants(RepositoryNode& moved);
    void EndMove();

    win::FrameWindow& window_;
    std::vector<std::unique_ptr<ListEntry>> entries_;
    int selectedCount_ = 0;

    bool movePending_ = false;
    std::vector<RepositoryNode*> moveList_;
    int movingLevel_ = 0;  // 0 none, else the level of the marked repositories
    win::Cursor classCursorBeforeMove_ = win::Cursor::Arrow();
};

// The list of the main window; nullptr before start-up made it.
RepositoryList* TheRepositoryList();
// Makes the list for the main window (replacing one made before).
RepositoryList& CreateRepositoryList(win::FrameWindow& window);
// Disposes every entry and the list.
void DestroyRepositoryList();

}  // namespace tree
