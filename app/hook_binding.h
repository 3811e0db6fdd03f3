#pragma once
// The program's binding of the DWLINK hook library: loading DWLINK.DLL from
// the start directory, handing it the main window, installing its message
// filter, and freeing it all again at shutdown.

#include <string>

#include "platform/win/win_types.h"

namespace app {

// Loads "<start directory>\DWLINK.DLL" (at most the first 68 characters of
// the directory are used). False when the load failed: the caller reports
// message 914 and ends the program.
bool LoadHookLibrary(const std::string& startDirectory);
// Gives DWLINK the main window and installs its DWMSGFILTER as the
// message-filter hook. False when the library has no DWMSGFILTER.
bool InstallHook(win::WindowHandle mainWindow);
// Removes the hook and frees the library; harmless when neither is there.
void ReleaseHookLibrary();

}  // namespace app
