#include "diskview/dup_file_dialog.h"

#include <cstdio>

#include "diskview/diskview_messages.h"
#include "diskview/file_list_line.h"
#include "platform/dos/device_names.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/checks.h"
#include "shared/help_context.h"

namespace diskview {
namespace {

constexpr win::ControlId SourceName = 201;
constexpr win::ControlId SourceSize = 105;
constexpr win::ControlId SourceDate = 203;
constexpr win::ControlId TargetName = 301;
constexpr win::ControlId TargetSize = 302;
constexpr win::ControlId TargetDate = 303;
constexpr std::size_t MaxNameLength = 12;

std::uint32_t Packed(dos::DosDateTime stamp) { return (std::uint32_t(stamp.date) << 16) | stamp.time; }

std::string RightAligned(std::uint32_t size) {
    char text[16];
    std::snprintf(text, sizeof text, "%7u", static_cast<unsigned>(size));
    return text;
}

}  // namespace

std::string DuplicateDateText(std::uint32_t dosDateTime) {
    std::string text = DateTimeText(dosDateTime);
    const std::size_t blank = text.find(' ');
    if (blank != std::string::npos) text.insert(blank, 1, ' ');
    return text;
}

DupFileDlg::DupFileDlg(win::Window* parent, const DuplicateSource& source, dos::DirectoryEntry& found,
                       std::int16_t& result)
    : Dialog(parent, "DUPFILEDLG"), source_(source), found_(found), result_(result) {}

void DupFileDlg::SetupWindow() {
    shared::SetHelpContext(Handle(), DupFileHelpContext);
    SetItemText(SourceName, source_.name);
    SetItemText(SourceSize, RightAligned(source_.size));
    SetItemText(SourceDate, DuplicateDateText(source_.dateTime));
    Edit(TargetName).LimitText(MaxNameLength);
    Edit(TargetName).SetText(found_.name);
    SetItemText(TargetSize, RightAligned(found_.size));
    SetItemText(TargetDate, DuplicateDateText(Packed(found_.stamp)));
}

void DupFileDlg::Command(win::CommandId id, win::Notification notification) {
    if (notification != win::Notification::Clicked) return Dialog::Command(id, notification);
    switch (id) {
    case duplicate::Bypass:
    case duplicate::Overwrite:
        result_ = static_cast<std::int16_t>(id);
        EndDialog(id);
        return;
    case duplicate::Rename:
        Rename();
        return;
    default:
        Dialog::Command(id, notification);
    }
}

void DupFileDlg::Rename() {
    win::EditControl& edit = Edit(TargetName);
    if (!edit.IsModified()) {
        win::MessageBeep();
        win::MessageBox(this, win::LoadString(message::NoNewName), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Stop);
        return;
    }
    const std::string name = edit.TextUpTo(MaxNameLength);
    if (!shared::CheckFileName(name, this)) return;
    // DOS would open the device, never a file of that name.
    if (dos::IsDeviceName(name)) {
        win::MessageBeep();
        win::MessageBox(this, win::LoadString(message::DeviceNameTaken), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Stop);
        return;
    }
    found_.name = name;
    result_ = duplicate::Rename;
    EndDialog(duplicate::Rename);
}

}  // namespace diskview
