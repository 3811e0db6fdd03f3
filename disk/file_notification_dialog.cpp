#include "disk/file_notification_dialog.h"

#include <string>

#include "disk/directory_walk.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "disk/dos_error_text.h"
#include "disk/result_code.h"
#include "platform/dos/dos.h"

namespace disk {
namespace {

constexpr win::ControlId DirectoryText = 146;
constexpr win::ControlId NameText = 147;
constexpr win::ControlId SizeText = 1520;
constexpr win::ControlId HiddenBox = 1530;
constexpr win::ControlId SystemBox = 1550;
constexpr win::ControlId ReadOnlyBox = 1540;
constexpr win::ControlId ArchivedBox = 1552;
constexpr win::ControlId BypassButton = 101;
constexpr win::ControlId EraseButton = 102;
constexpr win::ControlId ChangeButton = 115;

constexpr std::size_t DirectoryWidth = 68;

}  // namespace

NVDFileNotificationDlg::NVDFileNotificationDlg(win::Window* receiver, std::uint8_t& resultCode,
                                               std::string_view directory, const dos::DirectoryEntry& entry)
    : Dialog(receiver, FileNotificationTemplate), resultCode_(resultCode),
      directory_(directory.substr(0, DirectoryWidth - 1)), entry_(entry),
      path_(JoinPath(directory_, entry.name).substr(0, dos::MaxPathLength)) {}

void NVDFileNotificationDlg::SetupWindow() {
    SetItemText(DirectoryText, directory_);
    SetItemText(NameText, entry_.name);
    SetItemText(SizeText, std::to_string(entry_.size));
    CheckDlgButton(HiddenBox, entry_.attributes & dos::attribute::Hidden);
    CheckDlgButton(SystemBox, entry_.attributes & dos::attribute::System);
    CheckDlgButton(ReadOnlyBox, entry_.attributes & dos::attribute::ReadOnly);
    CheckDlgButton(ArchivedBox, entry_.attributes & dos::attribute::Archive);
    resultCode_ = result_code::Record;
}

void NVDFileNotificationDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case BypassButton: Bypass(); return;
    case EraseButton: Erase(); return;
    case ChangeButton: Change(); return;
    default: Dialog::Command(id, notification);
    }
}

void NVDFileNotificationDlg::Ok() {
    resultCode_ = result_code::Record;
    EndDialog(win::IdOk);
}

void NVDFileNotificationDlg::Cancel() {
    resultCode_ = result_code::Cancel;
    EndDialog(win::IdCancel);
}

void NVDFileNotificationDlg::Bypass() {
    resultCode_ = result_code::Bypassed;
    EndDialog(BypassButton);
}

void NVDFileNotificationDlg::Erase() {
    dos::SetAttributes(path_, 0);
    if (dos::Delete(path_) == dos::error::None) {
        resultCode_ = result_code::Erased;
    } else {
        const win::ButtonChoice choice =
            ShowDiskMessage(this, FillPlaceholder(message::CannotErase, path_), message::CaptionError,
                            win::BoxButtons::OkCancel, win::BoxIcon::Exclamation);
        resultCode_ = choice == win::ButtonChoice::Cancel ? result_code::Cancel : result_code::Record;
    }
    EndDialog(EraseButton);
}

void NVDFileNotificationDlg::Change() {
    std::uint8_t attributes = 0;
    if (IsDlgButtonChecked(HiddenBox)) attributes |= dos::attribute::Hidden;
    if (IsDlgButtonChecked(SystemBox)) attributes |= dos::attribute::System;
    if (IsDlgButtonChecked(ReadOnlyBox)) attributes |= dos::attribute::ReadOnly;
    if (IsDlgButtonChecked(ArchivedBox)) attributes |= dos::attribute::Archive;
    resultCode_ = result_code::Changed;
    const dos::DosError error = dos::SetAttributes(path_, attributes);
    if (error != dos::error::None) {
        const win::ButtonChoice choice = ShowDiskMessage(this, AttributeErrorText(error), message::CaptionError,
                                                         win::BoxButtons::OkCancel, win::BoxIcon::Exclamation);
        if (choice == win::ButtonChoice::Cancel) resultCode_ = result_code::Cancel;
    }
    EndDialog(ChangeButton);
}

}  // namespace disk
