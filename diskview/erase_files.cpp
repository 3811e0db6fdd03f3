// Erase (1920) of a View Disk dialog: the selected files are deleted from
// the floppy and from the catalogue, the selected directories removed when
// they have become empty (never the root), and the floppy rescanned.

#include <algorithm>
#include <set>
#include <string>

#include "disk/current_place.h"
#include "disk/disk_check.h"
#include "disk/disk_message_box.h"
#include "disk/disk_node.h"
#include "disk/drive_selector.h"
#include "disk/file_records.h"
#include "diskview/diskview_messages.h"
#include "diskview/erase_errors.h"
#include "diskview/floppy_guard.h"
#include "diskview/job_journal.h"
#include "diskview/transfer_paths.h"
#include "diskview/view_disk_dialog.h"
#include "diskview/view_disk_registry.h"
#include "platform/dos/dos.h"
#include "platform/win/resources.h"

namespace diskview {
namespace {

constexpr std::size_t RootLength = 3;

// Shows the failure under "Unable to Erase: " and the path; true when Erase goes on.
bool ShowFailure(const win::Window& owner, const std::string& path, const EraseFailure& failure) {
    win::MessageBeep();
    win::MessageBox(&owner, win::LoadString(failure.text), win::LoadString(message::UnableToErase) + path,
                    win::BoxButtons::Ok, failure.goesOn ? win::BoxIcon::Exclamation : win::BoxIcon::Stop);
    return failure.goesOn;
}

}  // namespace

void ViewDiskDlg::EraseFiles() {
    // A job the program was ended in the middle of is settled first.
    RecoverUnfinishedJob(*this);
    const disk::CurrentPlace place;
    win::ListBox& list = List(control::Files);
    const char letter = disk::SelectedDrive(Combo(control::Drive));
    const bool ready = list.Count() > 0 && list.GetSelCount() > 0 && letter != 0;
    if (ready) SetDrive(letter, Combo(control::Drive).GetCurSel() + 1);
    if (ready && BuildSelections() && PromptForDiskMount(Disk()) == win::ButtonChoice::Ok &&
        disk::CheckDiskInDrive(&Disk(), DriveText(), this)) {
        bool goOn = true;
        JobJournal journal;
        journal.disks.push_back(JournalDiskOf(Disk()));
        const JournalScope running(journal);
        // The boxes of the loop let the user change the floppy.
        FloppyGuard floppy;
        floppy.Watch(Disk(), DriveText());
        std::set<const store::FileRecord*> erased;
        std::vector<FileSelectionItem>& items = Files().Items();
        for (std::size_t index = items.size(); goOn && index-- > 0;) {
            FileSelectionItem& item = items[index];
            if (!item.record) continue;
            if (!floppy.StillInPlace(*this)) {
                goOn = false;
                break;
            }
            const std::string path = disk::FilePathOnDrive(item.file, letter);
            if (path.empty() || !IsPlainFileName(item.file.name)) {
                goOn = ShowFailure(*this, path, AttributeFailure(dos::error::PathNotFound));
                continue;
            }
            if (item.file.attributes != 0) {
                if (const dos::DosError error = dos::SetAttributes(path, 0)) {
                    goOn = ShowFailure(*this, path, AttributeFailure(error));
                    continue;
                }
            }
            if (const dos::DosError error = dos::Delete(path)) {
                goOn = ShowFailure(*this, path, DeleteFailure(error));
                continue;
            }
            disk::DeleteFileRecord(*item.record);
            erased.insert(item.record);
        }
        if (disk::FileList* files = Disk().Files()) {
            files->erase(std::remove_if(files->begin(), files->end(),
                                        [&](const store::FileRecord& record) { return erased.count(&record) > 0; }),
                         files->end());
        }
        if (goOn && floppy.StillInPlace(*this)) {
            const std::string root = std::string(1, letter) + ":\\";
            dos::SetCurrentDrive(letter);
            dos::ChangeDirectory(root);
            const std::vector<DirectorySelectionItem>& directories = Directories().Items();
            for (std::size_t index = directories.size(); index-- > 0;) {
                const std::string path = disk::DirectoryOnDrive(directories[index].path, letter);
                if (path.size() <= RootLength) continue;
                if (dos::RemoveDirectory(path) != dos::error::None) {
                    disk::ShowDiskMessage(this, disk::FillPlaceholder(message::UnableToRemove, path),
                                          message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
                }
            }
            Disk().Update(root);
            Disk().SetDirty(true);
            ShowSpace();
        }
        // The lines are shown anew from the records: those of erased files are gone.
        ClearSelectionLists();
        RefillFileList();
        RefreshOtherViews(*this);
    }
    DeselectAllLines();
    SetFocusItem(control::Files);
    place.Restore();
}

}  // namespace diskview
