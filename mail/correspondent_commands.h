#pragma once
// The Mail menu's Correspondents commands: New (194) and Edit (196).

namespace win {
class Window;
}

namespace mail {

// New: the low-memory question (asked once for the command), DWCOR.DAT
// opened, NewCorDlg, then the file closed again.
void RunNewCorrespondentCommand(win::Window* mainWindow);
// Edit: DWCOR.DAT opened when closed and SelCorDlg run when it is open; the
// file stays open.
void RunEditCorrespondentsCommand(win::Window* mainWindow);

}  // namespace mail
