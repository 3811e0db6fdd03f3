#pragma once
// The dialogs of a first start, run once the libraries have been loaded: the
// welcome dialog when the library file is empty, and the notice that no
// library is active followed by the New Library dialog when the file holds
// only deleted libraries. Before them the repository tree is given its View
// dialogs (the nodes' View opens them from then on).

#include <cstddef>

namespace app {

class MainWindow;

// `libraryFileEmpty`: DWLIB.DAT holds no record at all.
// `librariesLoaded`: how many active libraries start-up loaded from it.
void RunFirstStartDialogs(MainWindow& mainWindow, bool libraryFileEmpty, std::size_t librariesLoaded);

}  // namespace app
