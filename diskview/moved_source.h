#pragma once
// The last step of moving a file: its source leaves its disk once the copy
// is made. A source that cannot go (a file the program holds open, one the
// FAT driver finds sharing clusters with another, a read error) keeps its
// attributes and stays, and the user hears once, after the loop, which
// files are now in both places.

#include <string>
#include <vector>

#include "platform/win/window.h"

namespace diskview {

// Deletes the moved file's source (its attributes cleared first); false
// when it stays, with its attributes as they were.
bool DeleteMovedSource(const std::string& source);

// One warning owned by `owner` naming the sources that stayed (the first
// few, then how many more); nothing when there are none.
void ReportSourcesKept(const win::Window& owner, const std::vector<std::string>& sources);

}  // namespace diskview
