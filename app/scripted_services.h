#pragma once
// The services a run needs beside its windowing backend: in a scripted run
// help calls, started programs and drive changes go to the transcript and
// the drive table; on the screen they open the help window, start programs
// and show the drive bay.

namespace app {

// The scripted backend is installed: help and program starts become
// transcript lines, the script's insert and eject re-point the drive table.
void InstallScriptedServices();

}  // namespace app
