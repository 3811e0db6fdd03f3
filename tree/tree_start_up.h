#pragma once
// The repository tree's steps of start-up, each registering what shutdown
// must release (shared/shutdown_steps.h). Start-up calls them in this order:
//
//   tree::StartRepositoryList(mainWindow);   // step 10: the list is the client area
//   tree::StartRepositoryBitmaps();          // step 12
//   tree::StartLibraryCollection();          // step 20
//   tree::LoadLibraries();                   // step 21, when DWLIB.DAT holds records

#include <cstddef>

namespace shared {
class MainWindow;
}

namespace tree {

// The empty RepositoryList for the main window, which gets it as its client
// area; shutdown disposes its entries and the list.
void StartRepositoryList(shared::MainWindow& mainWindow);
// The 29 repository bitmaps; shutdown forgets them.
void StartRepositoryBitmaps();
// The empty LibraryCollection; shutdown empties it without destroying the
// libraries.
void StartLibraryCollection();
// Reads DWLIB.DAT from the start: every active library joins the collection
// (of two with one name, ignoring case, the first read), then each gets its
// entry in the start-up layout. Returns how many libraries were loaded.
std::size_t LoadLibraries();

}  // namespace tree
