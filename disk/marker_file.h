#pragma once
// The marker file DWMARK.DAT: an empty file that a scan writes into every
// directory it finds empty, because the catalogue knows a directory only
// through the files recorded in it.

#include <optional>
#include <string>

#include "platform/dos/dos_types.h"

namespace disk {

// The name as the program writes it, searches for it and records it: the
// twelve characters "DWMARK.DAT  " (the file system drops the two blanks).
inline constexpr const char* MarkerFileName = "DWMARK.DAT  ";

// Creates the empty marker file in `directory` ("A:\SUB") and returns its
// directory entry; nothing when it could not be made or found, with the DOS
// error in `error` when one is given.
std::optional<dos::DirectoryEntry> CreateMarkerFile(const std::string& directory, dos::DosError* error = nullptr);

}  // namespace disk
