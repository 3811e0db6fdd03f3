#pragma once
// The New Disk command: the main window's New on a selected bin. Runs the
// New Disk dialog for the bin, again as long as a dialog ends with its Next
// flag set; every dialog starts from the values the previous one took.

#include "platform/win/window.h"
#include "tree/repository_node.h"

namespace disk {

void RunNewDiskCommand(win::Window* mainWindow, tree::RepositoryNode& bin);

}  // namespace disk
