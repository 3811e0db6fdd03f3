#pragma once
// The host files the process holds open through host drives, known by host
// file identity (device and inode). A drive asks before it deletes, empties
// or renames a file: DOS with file sharing refuses that for a file a handle
// still uses, and a name cannot tell, since one host file shows under other
// cases, aliases and drive letters. Every open host file is one of the
// file-handle table's.

#include <sys/stat.h>

namespace dos {

// Counts one more open file of that identity; each call is undone by one
// NoteHostFileClosed of the same identity.
void NoteHostFileOpened(const struct stat& info);
void NoteHostFileClosed(const struct stat& info);

// True while a file of that identity is open.
bool IsHostFileOpen(const struct stat& info);

}  // namespace dos
