#include "diskview/destination_disk_dialog.h"

#include "disk/disk_check.h"
#include "disk/disk_message_box.h"
#include "disk/file_records.h"
#include "disk/mount_drive.h"
#include "diskview/diskview_messages.h"
#include "platform/dos/dos.h"
#include "platform/win/cursor.h"
#include "shared/help_context.h"
#include "shared/main_window.h"

namespace diskview {

DestinationDiskDlg::DestinationDiskDlg(win::Window* parent, disk::DiskNode& destination, ViewDiskDlg& source,
                                       std::string& destinationPath)
    : ViewDiskDlg(parent, destination, "VVDMCDLG"), source_(source), destinationPath_(destinationPath) {
    SetMode(ViewDiskMode::DestinationDisk);
    SetState(source.State());
}

void DestinationDiskDlg::SetupWindow() {
    ViewDiskDlg::SetupWindow();
    shared::SetHelpContext(Handle(), DestinationDiskHelpContext);
}

void DestinationDiskDlg::Ok() {
    source_.SetDestinationChosen(true);
    source_.SetSingleDrive(false);  // a drive chosen before this OK no longer counts
    if (!BuildSelections()) {
        source_.SetDestinationChosen(false);
        return;
    }
    const bool checked = disk::SelectMountDrive(&source_, *this) &&
                         (source_.SingleDrive() || disk::CheckDiskInDrive(&Disk(), DriveText(), this));
    if (!checked) {
        source_.SetDestinationChosen(false);
        ClearSelectionLists();
        return;
    }
    if (Directories().Count() != 1) {
        disk::ShowDiskMessage(this,
                              Directories().IsEmpty() ? message::OnlyOneDirectory : message::OneDestinationDirectory,
                              message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Stop);
        source_.SetDestinationChosen(false);
        ClearSelectionLists();
        return;
    }
    std::string path = disk::DirectoryOnDrive(Directories().Items().front().path, DriveText().front());
    if (path.empty() || path.size() > dos::MaxPathLength) {
        // A directory text that names no place on the drive is no destination.
        disk::ShowDiskMessage(this, message::OnlyOneDirectory, message::CaptionError, win::BoxButtons::Ok,
                              win::BoxIcon::Stop);
        source_.SetDestinationChosen(false);
        ClearSelectionLists();
        return;
    }
    destinationPath_ = std::move(path);
    ClearSelectionLists();
    EndDialog(win::IdOk);
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(true);
    win::SetCursor(win::Cursor::Arrow());
}

void DestinationDiskDlg::Cancel() {
    source_.SetDestinationChosen(false);
    EndDialog(win::IdCancel);
}

}  // namespace diskview
