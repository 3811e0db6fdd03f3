#pragma once
// The screen: the Qt backend of the windowing layer, the help window and the
// drive bay (the removable drives of the drive table, with Insert and Eject).

namespace app {

// Installs the screen backend and its services. A build without the screen
// backend says so and ends the process.
void InstallScreenBackend();

// For a scripted run that asks for it (DW_PRINTER=pdf): prints through the
// real PDF output instead of the recording printer. False when the build has
// no PDF output.
bool InstallPdfPrinter();

}  // namespace app
