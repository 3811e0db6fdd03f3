#pragma once
// The desktop ending the program: SIGTERM (logout, system stop), SIGHUP (the
// terminal gone) and SIGINT close the main window at the next turn of the
// event loop, as the user's Close would, so the program ends in order and
// writes what it writes at its end. The handler itself only writes a byte
// to a pipe; the loop (also a modal one) reads it and does the closing.

#include <optional>
#include <string>

namespace win::qt {

// Installs the handlers and the pipe's watcher. Needs the application
// object. The error when the pipe or a handler could not be set up.
std::optional<std::string> WatchSessionEnd();

}  // namespace win::qt
