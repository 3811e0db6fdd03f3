// A move or copy with both floppies in one drive: the files go from the
// source floppy into the work directory, the user changes the floppy, and
// they go on from the work directory to the destination. The work
// directory is emptied only once nothing there is the last copy of a moved
// file; otherwise the failure dialog tells the user where the files are.

#include <cstdint>
#include <string>

#include "disk/disk_check.h"
#include "disk/disk_node.h"
#include "disk/file_records.h"
#include "diskview/directory_path.h"
#include "diskview/job_journal.h"
#include "diskview/moved_source.h"
#include "diskview/transfer_space.h"
#include "diskview/view_disk_dialog.h"
#include "diskview/view_disk_registry.h"
#include "diskview/work_directory.h"
#include "options/sd_failure_dialog.h"
#include "options/stop_n_go.h"
#include "platform/dos/dos.h"
#include "platform/dos/link_zone.h"

namespace diskview {
namespace {

constexpr win::StringId WritingToHardDisk = 2;
constexpr std::size_t RootLength = 3;

std::size_t TransferredCount(const FileSelection& selection) {
    std::size_t count = 0;
    for (const FileSelectionItem& item : selection.Items()) count += item.transferred ? 1 : 0;
    return count;
}

}  // namespace

void ViewDiskDlg::KeepOrEraseWorkDirectory() {
    std::int16_t result = -10;
    options::SDFailureDlg failure(result, this);
    failure.Execute();
    if (result == options::FailureEraseFiles) EmptyWorkDirectory();
}

void ViewDiskDlg::DeleteTransferredSources() {
    if (DriveText().empty()) return;
    const char drive = DriveText().front();
    std::vector<FileSelectionItem>& items = Files().Items();
    std::vector<std::string> kept;
    for (std::size_t index = items.size(); index-- > 0;) {
        if (!items[index].transferred) continue;
        const std::string path = disk::FilePathOnDrive(items[index].file, drive);
        if (!path.empty() && !DeleteMovedSource(path)) kept.push_back(path);
    }
    ReportSourcesKept(*this, kept);
}

void ViewDiskDlg::RunSingleDriveFlow(disk::DiskNode& destination, const std::string& destinationPath) {
    SetDestinationDisk(nullptr);
    // The recorded free space is known before anything is touched.
    if (!CheckTransferSpace(destination, *this) || !CreateWorkDirectory(*this)) {
        EndMoveCopy();
        return;
    }
    // From here on the work directory is the one just made: swapped for a
    // link (or another folder) while the user changes floppies, it is refused.
    const dos::NoLinksBelow workZone(WorkDirectoryPath());
    const bool makeDirectories = MakeDirectories();
    const bool removeDirectories = RemoveDirectories();
    const MoveCopyState state = State();
    const bool move = state == MoveCopyState::Move;
    // Ended in the middle, the job leaves this for the next start.
    JobJournal journal;
    journal.singleDrive = true;
    journal.move = move;
    if (move) journal.disks.push_back(JournalDiskOf(Disk()));
    journal.disks.push_back(JournalDiskOf(destination));
    journal.sourceDrive = DriveText().empty() ? 'A' : DriveText().front();
    journal.source = JournalDiskOf(Disk());
    journal.destinationPath = destinationPath;
    journal.keepDirectories = makeDirectories;
    journal.destination = JournalDiskOf(destination);
    JournalScope running(journal);
    SetMakeDirectories(true);
    const win::WindowHandle wait = options::OpenWaitBox(WritingToHardDisk);
    SetState(MoveCopyState::Copy);
    const std::string work = WorkDirectoryPath();
    const bool anything = TransferFiles(work, nullptr, nullptr);
    options::CloseWaitBox(wait);
    SetMakeDirectories(makeDirectories);
    SetRemoveDirectories(removeDirectories);
    if (!anything) {
        SetState(state);
        EmptyWorkDirectory();
        return;
    }
    const std::size_t staged = TransferredCount(Files());
    // Only what reached the work directory goes on; a loop ended by Cancel
    // never reached the files after it.
    for (FileSelectionItem& item : Files().Items()) {
        if (!item.transferred) item.cleared = true;
    }

    SetSingleDrive(false);
    // Every file that goes on is whole in the work directory before any source goes.
    journal.staged = move;
    running.Rewrite(journal);
    // A floppy swapped at a box of the first stage is not the source: the
    // move then leaves its sources, and goes on as a copy.
    if (move && disk::CheckDiskInDrive(&Disk(), DriveText(), this)) {
        DeleteTransferredSources();
        Disk().Update(DriveText());
        RefreshViewsOf(Disk());
    }

    if (PromptForDiskMount(destination) != win::ButtonChoice::Ok ||
        !disk::CheckDiskInDrive(&destination, destinationPath.substr(0, 1), this) ||
        !CheckTransferSpace(destination, *this)) {
        if (move) {
            KeepOrEraseWorkDirectory();
        } else {
            EmptyWorkDirectory();
        }
        SetState(state);
        EndMoveCopy();
        return;
    }

    // The rescan of a moved source removes the directories the move
    // emptied; with both on one floppy the destination may be one of them.
    if (move && !CanMakeCurrent(destinationPath)) MakeDirectoryPath(destinationPath, RootLength);
    TransferFiles(destinationPath, &destination, &work);
    const std::size_t delivered = TransferredCount(Files());
    SetState(state);
    SetDestinationDisk(&destination);
    RevalidateDestination(destinationPath);
    // A file bypassed or failed on the way out of the work directory has
    // its only copy there when its source was moved.
    if (move && delivered < staged) {
        KeepOrEraseWorkDirectory();
    } else {
        EmptyWorkDirectory();
    }
}

}  // namespace diskview
