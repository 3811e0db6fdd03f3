#pragma once
// The repository dialogs as the rest of the program starts them.
//
// New (modal, over the main window): a library; a box in a library; a bin in
// a box. Each returns once the dialog has ended: IdOk after OK (the new
// repositories are in their files, their parents' children and the list),
// IdCancel after Cancel (what Next made before stays), or NoDialog when the
// level's data file could not be opened (message 69, 48 or 57 was shown and
// no dialog appeared). The repository list's selection is cleared either way.
//
//   repodlg::RunNewLibraryDialog(&mainWindow);
//   repodlg::RunNewBoxDialog(&mainWindow, library);
//   repodlg::RunNewBinDialog(&mainWindow, box);
//
// View (modeless): shows a library, box or bin with its children, read from
// the files. `caller` is the window whose list shows the node (the main
// window, a search dialog or another view); when the view is closed with OK
// and the caller is a view that is still open, the caller's list is
// refreshed and gets the focus. Returns the open view, or nullptr when it
// could not be created. The node must outlive the view (a node of the
// repository tree, or a child object of the calling view).
//
//   repodlg::OpenLibraryView(library, &mainWindow);
//
// Floor 6: repodlg/ stands on print/, disk/, tree/ and below.

namespace win {
class Dialog;
class Window;
}  // namespace win

namespace tree {
class LibNode;
class BoxNode;
class BinNode;
}  // namespace tree

namespace repodlg {

inline constexpr int NoDialog = 0;

int RunNewLibraryDialog(win::Window* parent);
int RunNewBoxDialog(win::Window* parent, tree::LibNode& library);
int RunNewBinDialog(win::Window* parent, tree::BoxNode& box);

win::Dialog* OpenLibraryView(tree::LibNode& library, win::Window* caller);
win::Dialog* OpenBoxView(tree::BoxNode& box, win::Window* caller);
win::Dialog* OpenBinView(tree::BinNode& bin, win::Window* caller);

// Makes the nodes' View operation open these views (the tree's seam,
// tree/repository_views.h). Start-up calls it once; calling it again is
// harmless.
void InstallViewOpeners();

}  // namespace repodlg
