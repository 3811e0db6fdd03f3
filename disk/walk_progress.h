#pragma once
// Who is told how a directory walk goes (a scan of a new disk, an Update):
// the directory about to be read with the files found so far, and the end
// of the walk. The screen shows it while long work goes on; without a
// watcher (scripted runs, tests) nothing is told, so no message, dialog or
// transcript changes.

#include <cstddef>
#include <string>

namespace disk {

class WalkProgress {
public:
    virtual ~WalkProgress() = default;
    virtual void Reading(const std::string& directory, std::size_t filesFound) = 0;
    virtual void Ended() = 0;
};

// The watcher of every walk from now on (nullptr: none). Not owned.
void SetWalkProgress(WalkProgress* progress);
WalkProgress* CurrentWalkProgress();

}  // namespace disk
