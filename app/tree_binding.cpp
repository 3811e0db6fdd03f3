#include "app/tree_binding.h"

#include "app/main_window.h"
#include "tree/pending_move.h"
#include "tree/tree_start_up.h"

namespace app {

void ClearPendingMoves() { tree::ClearPendingMoves(); }

void CreateRepositoryList(MainWindow& mainWindow) { tree::StartRepositoryList(mainWindow); }

void LoadRepositoryBitmaps() { tree::StartRepositoryBitmaps(); }

void CreateLibraryCollection() { tree::StartLibraryCollection(); }

std::size_t LoadLibraries(MainWindow&) { return tree::LoadLibraries(); }

}  // namespace app
