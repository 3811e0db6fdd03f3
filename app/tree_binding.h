#pragma once
// Where start-up and shutdown hand over to the repository tree (the
// RepositoryList in the client area, the LibraryCollection, the bitmaps and
// the pending moves). Each call is one step of start-up; what the tree must
// release at shutdown it registers with shared::AtShutdown (shutdown.h).

#include <cstddef>

namespace app {

class MainWindow;

// Step 5-7: no move of repositories and no file move/copy job is pending.
void ClearPendingMoves();
// Step 10: the empty RepositoryList (capacity 10, growth 5, nothing selected,
// nothing marked for moving), given to the main window as its client area.
void CreateRepositoryList(MainWindow& mainWindow);
// Step 12: the 29 repository bitmaps, in their loading order.
void LoadRepositoryBitmaps();
// Step 20: the empty LibraryCollection (capacity 10, growth 5).
void CreateLibraryCollection();
// Step 21, when DWLIB.DAT holds records: reads every active library into the
// LibraryCollection and gives each a list entry. Returns how many were loaded.
std::size_t LoadLibraries(MainWindow& mainWindow);

}  // namespace app
