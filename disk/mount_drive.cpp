#include "disk/mount_drive.h"

#include "disk/directory_queue.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "platform/win/resources.h"

namespace disk {

std::string MountPromptText(std::string_view diskName, std::string_view label, std::string_view driveText) {
    std::string text = FillPlaceholder(message::PleaseMountDisk, diskName);
    text += " (";
    text += label;
    text += ")\n";
    text += FillPlaceholder(message::OnDrive, driveText.substr(0, 1));
    return text;
}

win::ButtonChoice ShowMountPrompt(const win::Window& owner, std::string_view diskName, std::string_view label,
                                  std::string_view driveText) {
    return ShowDiskMessage(&owner, MountPromptText(diskName, label, driveText), message::CaptionWaitingForMount,
                           win::BoxButtons::OkCancel, win::BoxIcon::None, Beep::No);
}

bool SelectMountDrive(MountingDialog* sourceView, MountingDialog& dialog) {
    win::ComboBox& selector = dialog.MountDriveSelector();
    const int index = selector.GetCurSel();
    const auto entry = index >= 0 ? selector.GetText(index) : std::nullopt;
    if (!entry || entry->empty()) {
        ShowDiskMessage(&dialog.MountDialog(), message::SelectMountDrive, message::CaptionError,
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return false;
    }
    dialog.TakeMountDrive((*entry)[0], index + 1);
    if (sourceView && ComparePathsIgnoringCase(sourceView->MountDriveText(), dialog.MountDriveText()) == 0) {
        sourceView->MarkSingleDrive();
        return true;
    }
    return dialog.PromptForOwnDisk() == win::ButtonChoice::Ok;
}

}  // namespace disk
