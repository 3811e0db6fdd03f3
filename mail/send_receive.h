#pragma once
// The Mail menu's Send (108) and Receive (195) on the selection of the
// repository list.
//
// Floor 9: mail/ stands on print/, disk/, tree/ and below; only app/ uses it.

namespace tree {
class RepositoryList;
}

namespace win {
class Window;
}

namespace mail {

// Send: a selected disk is needed (19 with nothing selected, 870 with no
// disk among the selection); DWTICKLE.DAT and DWCOR.DAT are opened; an empty
// correspondents file gives 94; otherwise the Define Mailer dialog runs.
// DWTICKLE.DAT is closed afterwards and the selection cleared.
void RunSendCommand(win::Window* mainWindow, tree::RepositoryList& list);

// Receive: every selected disk comes back (its tickler dropped, its status
// active); 874 when none of the selection is a disk. Both mailing files are
// closed afterwards, the selection cleared and the main window repainted.
void RunReceiveCommand(win::Window* mainWindow, tree::RepositoryList& list);

}  // namespace mail
