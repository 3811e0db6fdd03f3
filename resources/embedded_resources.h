#pragma once
// Installs the program's resources (every resources/*.rc, embedded by the
// build) into the windowing layer's resource set. The program calls it once
// at start-up before it makes a window; tests call it to get the real
// templates, strings, menu and accelerators.

#include <optional>
#include <string>

namespace resources {

// Returns an error text when a script cannot be read (the build checks the
// scripts, so this means a broken build), nullopt on success. A second call
// does nothing.
std::optional<std::string> InstallEmbedded();

}  // namespace resources
