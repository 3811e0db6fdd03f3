/*
 * Fills the dialog from the caller's RecordRequest and writes the entries back only when OK
 * accepts them. Both go through a reference, so the request has to outlive the dialog. After a
 * refused or canceled entry it still holds what it held before.
 */
#include "archive/record_images_dialog.h"

#include "archive/archive_messages.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "platform/dos/dos.h"

namespace archive {

RecordImagesDialog::RecordImagesDialog(win::Window* parent, const tree::RepositoryNode& bin, RecordRequest& request)
    : Dialog(parent, "RECORDIMAGESDLG"), bin_(bin), request_(request) {}

void RecordImagesDialog::SetupWindow() {
    SetItemText(BinText, bin_.Name());
    Edit(FolderEdit).LimitText(dos::MaxDirectoryLength);
    SetItemText(FolderEdit, request_.folder);
    CheckDlgButton(SubfoldersBox, request_.withSubfolders);
    CheckDlgButton(FileNamesBox, request_.nameFromFileName);
    CheckDlgButton(LabelBox, request_.labelMissing);
    SetFocusItem(FolderEdit);
}

void RecordImagesDialog::Ok() {
    // Only spaces at the two ends are cut: " C:\MY IMAGES " becomes "C:\MY IMAGES", and an entry
    // of nothing but spaces counts as empty.
    std::string folder = GetItemText(FolderEdit, dos::MaxDirectoryLength);
    while (!folder.empty() && folder.back() == ' ') folder.pop_back();
    while (!folder.empty() && folder.front() == ' ') folder.erase(folder.begin());
    if (folder.empty()) {
        disk::ShowDiskMessage(this, message::NameTheFolder, disk::message::CaptionError, win::BoxButtons::Ok,
                              win::BoxIcon::Exclamation);
        SetFocusItem(FolderEdit);
        return;
    }
    request_.folder = folder;
    request_.withSubfolders = IsDlgButtonChecked(SubfoldersBox);
    request_.nameFromFileName = IsDlgButtonChecked(FileNamesBox);
    request_.labelMissing = IsDlgButtonChecked(LabelBox);
    EndDialog(win::IdOk);
}

}  // namespace archive
