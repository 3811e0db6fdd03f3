#pragma once
// The program's run: start-up in its fixed order, the message loop, and the
// orderly Shutdown at its end.
//
// Start-up refuses a second instance (52), makes the main window with its
// accelerators, takes the start directory, loads DWLINK.DLL from it (914
// when it cannot), installs the F1 hook, refuses a start directory on a
// removable drive (915), registers the record types, looks at the label
// queues, reads DW.INI (made with the first-run values when missing), opens
// the five catalogue files (a failure ends the program through Shutdown),
// builds the RemovableDriveMap, loads the libraries and runs the first-start
// dialogs and the due ticklers.
//
// Floor 10, the top: app/ may use every folder, and no folder uses it.

namespace app {

// Runs the program with the backend already installed; ends the process.
[[noreturn]] void RunProgram();

// Step 16: the automatic backup of the data files when AutoBackup is on:
// the wait box and no final message.
void RunAutomaticBackup();

}  // namespace app
