#pragma once
// The program's one pending-move state. Two kinds of move wait for a right
// click in the main window: a move of repositories (the RepositoryList's
// BeginMove) and a file move/copy job of a View Disk dialog. While either is
// pending a new Move is refused, and the right click chooses the target.
//
// The View Disk dialog's job announces itself here:
//   tree::BeginFileJob({.endMoveCopy = [this] { EndMoveCopy(); },
//                       .takeDestination = [this](tree::DiskLeaf& d) { Drop(d); }});
// and calls tree::EndFileJob() when it is over.

#include <functional>

namespace tree {

class DiskLeaf;

struct FileMoveJob {
    // Ends the job without moving (command 159, and Cancel Move while the
    // job is pending); it calls EndFileJob.
    std::function<void()> endMoveCopy;
    // A right click on a disk entry hands the disk to the job as its
    // destination.
    std::function<void(DiskLeaf&)> takeDestination;
};

// True while a file move/copy job is pending.
bool FileJobPending();
void BeginFileJob(FileMoveJob job);
void EndFileJob();
// Runs the pending job's endMoveCopy; false when no job is pending.
bool EndPendingFileJob();
// Hands a disk to the pending job; false when no job is pending.
bool HandDestinationToFileJob(DiskLeaf& disk);

// True while a move of repositories or a file job is pending.
bool AnyMovePending();
// Start-up: nothing is pending.
void ClearPendingMoves();

}  // namespace tree
