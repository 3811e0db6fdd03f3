#pragma once
// Making what the program wrote in the start directory outlive a power cut:
// a file replaced through a temporary name is committed before the rename,
// and the directory after it, so that the name never stands for an empty or
// half-written file.

#include <string>

namespace store {

// Commits the file of that name in the start directory; false when it could
// not be opened or committed.
bool CommitStartDirectoryFile(const std::string& name);

// Commits the start directory's entries (creations, renames, deletions).
void CommitStartDirectory();

}  // namespace store
