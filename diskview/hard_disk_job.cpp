// Move or Copy of a View Disk dialog with "Hard Disk  Move/Copy" checked:
// files of the hard disk go into the one selected directory of this disk.

#include "disk/disk_message_box.h"
#include "disk/file_records.h"
#include "diskview/diskview_messages.h"
#include "diskview/hard_disk_move_copy_dialog.h"
#include "diskview/job_journal.h"
#include "diskview/view_disk_dialog.h"
#include "shared/main_window.h"

namespace diskview {

void ViewDiskDlg::RunHardDiskJob() {
    Files().Clear();
    if (Directories().Count() != 1) {
        disk::ShowDiskMessage(this, Directories().IsEmpty() ? message::NoListElement : message::OnlyOneDirectory,
                              message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        ClearSelectionLists();
        DeselectAllLines();
        return;
    }
    const std::string destination =
        DriveText().empty() ? std::string() : disk::DirectoryOnDrive(Directories().Items().front().path, DriveText().front());
    CheckDlgButton(control::HardDiskMoveCopy, false);
    SetDestinationChosen(false);
    JobJournal journal;
    journal.disks.push_back(JournalDiskOf(Disk()));
    const JournalScope running(journal);
    if (!destination.empty()) {
        HardDiskMoveCopyDlg dialog(shared::TheMainWindow(), Disk(), destination, *this);
        dialog.Execute();
    }
    if (DestinationChosen()) RevalidateSource();
    DeselectAllLines();
}

}  // namespace diskview
