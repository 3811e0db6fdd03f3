#include "disk/new_disk_command.h"

#include "disk/new_disk_dialog.h"
#include "disk/new_disk_entry.h"

namespace disk {

void RunNewDiskCommand(win::Window* mainWindow, tree::RepositoryNode& bin) {
    NewDiskEntry entry = NewDiskEntry::FromSettings();
    bool next = false;
    do {
        next = false;
        NewDiskDialog dialog(mainWindow, bin, next, entry);
        dialog.Execute();
    } while (next);
}

}  // namespace disk
