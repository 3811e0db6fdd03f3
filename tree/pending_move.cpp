#include "tree/pending_move.h"

#include <optional>
#include <utility>

#include "tree/repository_list.h"

namespace tree {
namespace {

std::optional<FileMoveJob>& PendingJob() {
    static std::optional<FileMoveJob> job;
    return job;
}

}  // namespace

bool FileJobPending() { return PendingJob().has_value(); }

void BeginFileJob(FileMoveJob job) { PendingJob() = std::move(job); }

void EndFileJob() { PendingJob().reset(); }

bool EndPendingFileJob() {
    if (!PendingJob()) return false;
    // A copy: the job's own handler ends the job and so releases what it holds.
    auto end = PendingJob()->endMoveCopy;
    if (end) {
        end();
    } else {
        EndFileJob();
    }
    return true;
}

bool HandDestinationToFileJob(DiskLeaf& disk) {
    if (!PendingJob()) return false;
    auto take = PendingJob()->takeDestination;
    if (take) take(disk);
    return true;
}

bool AnyMovePending() {
    const RepositoryList* list = TheRepositoryList();
    return FileJobPending() || (list && list->MovePending());
}

void ClearPendingMoves() { EndFileJob(); }

}  // namespace tree
