// A floppy-to-floppy move or copy of a View Disk dialog: started by Move or
// Copy, waiting minimised for the drop on a destination disk in the main
// window, then transferred with two drives or through the work directory
// with one, and ended with the rescans of the floppies.

#include <string>

#include "disk/disk_check.h"
#include "disk/disk_message_box.h"
#include "disk/disk_node.h"
#include "disk/mount_drive.h"
#include "diskview/job_journal.h"
#include "diskview/destination_disk_dialog.h"
#include "diskview/diskview_messages.h"
#include "diskview/transfer_space.h"
#include "diskview/view_disk_dialog.h"
#include "diskview/view_disk_registry.h"
#include "options/stop_n_go.h"
#include "platform/lz/lz.h"
#include "platform/win/cursor.h"
#include "platform/win/resources.h"
#include "shared/main_window.h"
#include "tree/pending_move.h"
#include "tree/tree_messages.h"

namespace diskview {
namespace {

constexpr win::StringId RevalidatingSource = 3;
constexpr win::StringId RevalidatingDestination = 110;
constexpr win::CommandId CancelCopyCommand = 159;

bool IsMoveState(MoveCopyState state) {
    return state == MoveCopyState::Move || state == MoveCopyState::HardDiskMove;
}

win::CommandId CancelCommandOf(MoveCopyState state) {
    return IsMoveState(state) ? tree::message::CancelMoveCommand : CancelCopyCommand;
}

}  // namespace

void ViewDiskDlg::StartMoveCopy(bool move) {
    // A view opened before another job started still offers Move and Copy;
    // a second job would leave the first waiting for ever.
    if (tree::AnyMovePending()) {
        disk::ShowDiskMessage(this, message::MoveCopyPending, message::CaptionError, win::BoxButtons::Ok,
                              win::BoxIcon::Stop);
        return;
    }
    // A job the program was ended in the middle of is settled first.
    RecoverUnfinishedJob(*this);
    if (!BuildSelections()) return;
    SetMakeDirectories(IsDlgButtonChecked(control::MakeDirectories));
    SetRemoveDirectories(move && IsDlgButtonChecked(control::RemoveDirectories));
    const bool hardDisk = IsDlgButtonChecked(control::HardDiskMoveCopy);
    SetState(move ? (hardDisk ? MoveCopyState::HardDiskMove : MoveCopyState::Move)
                  : (hardDisk ? MoveCopyState::HardDiskCopy : MoveCopyState::Copy));
    SetSingleDrive(false);
    if (!disk::SelectMountDrive(nullptr, *this) || !disk::CheckDiskInDrive(&Disk(), DriveText(), this)) {
        DeselectAllLines();
        ClearSelectionLists();
        SetState(MoveCopyState::Idle);
        return;
    }
    if (hardDisk) {
        RunHardDiskJob();
        DeselectAllLines();
        ClearSelectionLists();
        SetState(MoveCopyState::Idle);
        return;
    }

    shared::MainWindow* mainWindow = shared::TheMainWindow();
    const win::Cursor cross = win::LoadCursorResource("DWCROSS");
    if (mainWindow) classCursorBeforeJob_ = mainWindow->SetClassCursor(cross);
    win::SetCursor(cross);
    ShowWindow(win::ShowState::Minimized);
    if (!move && IsDlgButtonChecked(control::RemoveDirectories)) {
        disk::ShowDiskMessage(this, message::RemoveIgnoredForCopy, message::CaptionWarning, win::BoxButtons::Ok,
                              win::BoxIcon::Exclamation);
    }
    if (mainWindow) {
        mainWindow->AppendMenu(CancelCommandOf(State()),
                               win::LoadString(move ? tree::message::CancelMoveText : message::CancelCopyText));
        mainWindow->DrawMenuBar();
    }
    tree::BeginFileJob({.endMoveCopy = [this] { EndMoveCopy(); },
                        .takeDestination = [this](tree::DiskLeaf& destination) {
                            Drop(static_cast<disk::DiskNode&>(destination));
                        }});
}

void ViewDiskDlg::ReleaseFileJob() {
    lz::LZDone();
    tree::EndFileJob();
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) {
        mainWindow->SetClassCursor(classCursorBeforeJob_);
        if (State() == MoveCopyState::Move || State() == MoveCopyState::Copy) {
            mainWindow->DeleteMenu(CancelCommandOf(State()));
            mainWindow->DrawMenuBar();
        }
    }
    win::SetCursor(win::Cursor::Arrow());
    SetState(MoveCopyState::Idle);
    ClearSelectionLists();
}

void ViewDiskDlg::EndMoveCopy() {
    ReleaseFileJob();
    if (GetShowState() == win::ShowState::Minimized) ShowWindow(win::ShowState::Normal);
}

void ViewDiskDlg::Drop(disk::DiskNode& destination) {
    // The job is the drop's from here on: a second click cannot start another.
    tree::EndFileJob();
    if (!destination.IsScanned()) {
        disk::ShowDiskMessage(this, message::DestinationNotScanned, message::CaptionError, win::BoxButtons::Ok,
                              win::BoxIcon::Stop);
        EndMoveCopy();
    } else {
        std::string destinationPath;
        SetDestinationChosen(false);
        DestinationDiskDlg chooser(shared::TheMainWindow(), destination, *this, destinationPath);
        chooser.Execute();
        if (!DestinationChosen()) {
            EndMoveCopy();
        } else if (!disk::CheckDiskInDrive(&Disk(), DriveText(), this)) {
            // The source may have been taken out while the job waited for
            // its drop: another floppy must not be moved from, nor recorded
            // as this disk by the rescan after the move.
            EndMoveCopy();
        } else if (SingleDrive()) {
            RunSingleDriveFlow(destination, destinationPath);
        } else {
            RunTwoDriveFlow(destination, destinationPath);
        }
    }
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(true);
    ClearSelectionLists();
    if (MoveCopyInProgress()) ReleaseFileJob();
    SetDestinationDisk(nullptr);
    // The view closes without its own OK: the drop has ended its job.
    Destroy();
}

void ViewDiskDlg::RunTwoDriveFlow(disk::DiskNode& destination, const std::string& destinationPath) {
    SetDestinationDisk(&destination);
    if (!CheckTransferSpace(destination, *this)) {
        EndMoveCopy();
        return;
    }
    JobJournal journal;
    if (State() == MoveCopyState::Move) journal.disks.push_back(JournalDiskOf(Disk()));
    journal.disks.push_back(JournalDiskOf(destination));
    const JournalScope running(journal);
    TransferFiles(destinationPath, &destination, nullptr);
    if (State() == MoveCopyState::Move) RevalidateSource();
    RevalidateDestination(destinationPath);
}

void ViewDiskDlg::RevalidateSource() {
    const win::WindowHandle wait = options::OpenWaitBox(
        State() == MoveCopyState::HardDiskMove || State() == MoveCopyState::HardDiskCopy ? RevalidatingDestination
                                                                                         : RevalidatingSource);
    // Another floppy in the drive by now must not be recorded as this disk.
    if (!DriveText().empty() && disk::CheckDiskInDrive(&Disk(), DriveText(), this)) {
        Disk().Update(DriveText());
        RefillFileList();
        ShowSpace();
        RefreshOtherViews(*this);
    }
    options::CloseWaitBox(wait);
}

void ViewDiskDlg::RevalidateDestination(const std::string& destinationPath) {
    disk::DiskNode* destination = DestinationDisk();
    if (!destination || destinationPath.empty()) return;
    if (!disk::CheckDiskInDrive(destination, destinationPath.substr(0, 1), this)) return;
    const win::WindowHandle wait = options::OpenWaitBox(RevalidatingDestination);
    destination->Update(destinationPath.substr(0, 1));
    // Open views of the destination show lines of the records the rescan
    // replaced: they are shown anew before they can act on one.
    RefreshViewsOf(*destination);
    options::CloseWaitBox(wait);
}

}  // namespace diskview
