#pragma once
// ViewRepositoryDlg: what the View Library, View Box and View Bin dialogs
// share (VIEWLIBDLG, VIEWBOXDLG, VIEWBINDLG). A modeless view of one
// repository: its name and comment (both editable) and a sorted list of its
// children read from the catalogue, with OK, View, Delete and Print.
//
// Each line's item value is a node object of the child, read for this view
// and owned by it; its parent is the viewed node. A view opened from another
// view (a View Box, Bin or Disk dialog) shows one of that view's objects, so
// the objects live as long as any view opened from them: closing a view
// before the views it opened is safe, and their OK still saves.
//
// The objects are copies of records the repository tree may hold too; they
// write by the rule of store/record_copy.h: OK writes only the name or the
// comment that was edited, and a record deleted meanwhile (in the main
// window, or by another view) is not written. After Delete the tree's nodes
// of the deleted records leave the main window.
//
// Print (enabled when the list has lines) opens the Print Options of the
// view's listing: list kind 7, 8 or 9.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/dialog.h"
#include "store/record_codes.h"

namespace store {
class RecordFile;
}

namespace tree {
class RepositoryNode;
}

namespace repodlg {

namespace view_repository {
inline constexpr win::ControlId NameEdit = 101;
inline constexpr win::ControlId CommentEdit = 110;
inline constexpr win::ControlId Children = 181;
inline constexpr win::ControlId LibraryName = 183;
inline constexpr win::ControlId BoxName = 184;
inline constexpr win::ControlId ViewButton = 1948;
inline constexpr win::ControlId DeleteButton = 999;
inline constexpr win::ControlId PrintButton = 615;
inline constexpr std::size_t NameLimit = 20;
inline constexpr std::size_t CommentLimit = 50;
}  // namespace view_repository

// The child objects of one view, and what keeps the objects of the views it
// was opened from alive.
struct ViewObjects {
    std::vector<std::unique_ptr<tree::RepositoryNode>> nodes;
    std::shared_ptr<const ViewObjects> upstream;
    ~ViewObjects();
};

class ViewRepositoryDlg : public win::Dialog {
public:
    ~ViewRepositoryDlg() override;

    const tree::RepositoryNode& Node() const { return node_; }
    store::Level Level() const { return level_; }

    // The caller's side of a refresh: every line taken out, from the last to
    // the first, and put back with its object's name now, at its sorted place.
    void ResortLines();

    // The objects of this view's lines (a view opened from here keeps them).
    const std::shared_ptr<ViewObjects>& Objects() const { return objects_; }

protected:
    // Makes help context 45 the current one. The dialog is owned by the main
    // window; `caller` is remembered by handle, so a caller that closes first
    // is skipped.
    ViewRepositoryDlg(std::string templateName, tree::RepositoryNode& node, store::Level level,
                      win::Window* caller);

    // Reads the children from the child level's file into lines.
    virtual void LoadLines() = 0;
    // The word of message 126 for a child of this view ("Box, " ...).
    virtual win::StringId DeletionKind() const = 0;
    // Opens the view of a child object.
    virtual void OpenChild(tree::RepositoryNode& child);
    // After OK: the calling view's list shows the changed name (box and bin
    // views; a library view's caller lists no libraries).
    virtual void RefreshCaller(win::Window& caller);

    // Adds a line for a child object (released when the list refuses it);
    // its parent becomes the viewed node.
    void AddLine(std::unique_ptr<tree::RepositoryNode> child);
    // LoadLines of a level (child_lines.h): a line for every record of `file`
    // whose `ownerField` holds the viewed node's identifier.
    template <class Child, class Record>
    void AddLinesFrom(store::RecordFile& file, std::int32_t Record::*ownerField);

    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

    tree::RepositoryNode& node_;

private:
    void ViewSelected();
    void DeleteSelected();
    void PrintList();
    tree::RepositoryNode* LineNode(int index);
    // Whether the viewed node still exists and its record was not deleted
    // meanwhile: a node that was in the repository tree when the view opened
    // must still be there (the main window or another view may have deleted
    // it); any other (an object of a view, kept alive for this one) does.
    bool NodeStillExists() const;

    store::Level level_;
    win::WindowHandle caller_;
    bool nodeFromTree_ = false;
    std::uint64_t nodeSerial_ = 0;
    std::shared_ptr<ViewObjects> objects_;
};

// The view of that handle, nullptr when it is not an open repository view.
ViewRepositoryDlg* FindRepositoryView(win::WindowHandle handle);

// Opens a view modelessly (the layer owns it); nullptr when it could not be
// created.
ViewRepositoryDlg* OpenView(std::unique_ptr<ViewRepositoryDlg> view);

}  // namespace repodlg
