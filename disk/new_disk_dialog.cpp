#include "disk/new_disk_dialog.h"

#include <memory>

#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "disk/disk_node.h"
#include "disk/drive_selector.h"
#include "disk/result_code.h"
#include "disk/scan_disk.h"
#include "platform/win/cursor.h"
#include "shared/help_context.h"
#include "store/data_files.h"
#include "store/record_codes.h"
#include "store/settings.h"
#include "tree/children_list.h"
#include "tree/list_entry.h"
#include "tree/repository_list.h"

namespace disk {
namespace {

namespace id = new_disk_control;

struct AttributeBox {
    win::ControlId control;
    std::uint8_t option;
    std::uint16_t NewDiskEntry::*flag;
};

constexpr AttributeBox AttributeBoxes[] = {
    {id::NotifyHidden, attribute_option::NotifyHidden, &NewDiskEntry::notifyHidden},
    {id::NotifyReadOnly, attribute_option::NotifyReadOnly, &NewDiskEntry::notifyReadOnly},
    {id::NotifySystem, attribute_option::NotifySystem, &NewDiskEntry::notifySystem},
    {id::NotifyArchived, attribute_option::NotifyArchived, &NewDiskEntry::notifyArchived},
    {id::ClearHidden, attribute_option::ClearHidden, &NewDiskEntry::clearHidden},
    {id::ClearReadOnly, attribute_option::ClearReadOnly, &NewDiskEntry::clearReadOnly},
    {id::ClearSystem, attribute_option::ClearSystem, &NewDiskEntry::clearSystem},
    {id::ClearArchived, attribute_option::ClearArchived, &NewDiskEntry::clearArchived},
};

// The colours in their order of testing; none checked means Black.
struct ColourButton {
    win::ControlId control;
    std::uint8_t colour;
};
constexpr ColourButton ColourButtons[] = {
    {id::Red, store::colour::Red}, {id::Green, store::colour::Green}, {id::Yellow, store::colour::Yellow},
    {id::Blue, store::colour::Blue}};

}  // namespace

NewDiskDialog::NewDiskDialog(win::Window* parent, tree::RepositoryNode& bin, bool& next, NewDiskEntry& entry)
    : Dialog(parent, NewDiskTemplate), bin_(bin), next_(next), entry_(entry) {
    bool filesOpen = true;
    if (store::OpenDataFile(store::DataFile::Volume) == store::FileState::Closed) {
        filesOpen = false;
        ShowDiskMessage(nullptr, message::DiskFileNotOpened, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    }
    if (store::OpenDataFile(store::DataFile::Files) == store::FileState::Closed) {
        filesOpen = false;
        ShowDiskMessage(nullptr, message::CannotOpenFiles, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    }
    if (filesOpen) {
        next_ = false;
        nextInProgress_ = false;
    }
}

void NewDiskDialog::SetupWindow() {
    shared::SetHelpContext(Handle(), NewDiskHelpContext);
    Edit(id::Name).LimitText(NewDiskEntry::MaxNameLength);
    Edit(id::Comment).LimitText(NewDiskEntry::MaxCommentLength);
    FillDriveSelector(Combo(id::Drive));
    SelectDriveEntry(Combo(id::Drive), entry_.drive);
    if (store::WorkingSettings().clearDialogs) {
        ClearToSettings();
    } else {
        RestoreFromEntry();
    }
    SetFocusItem(id::Name);
}

void NewDiskDialog::ClearToSettings() {
    const store::UserSettings& settings = store::WorkingSettings();
    CheckRadioButton(id::Black, id::Red, win::ControlId(settings.diskColour));
    CheckRadioButton(id::ThreeAndAHalf, id::FiveAndAQuarter, win::ControlId(settings.defaultDiskSize));
    CheckDlgButton(id::Read, true);
    CheckDlgButton(id::Erase, false);
    CheckDlgButton(id::NoScan, false);
    CheckDlgButton(id::CommentFiles, false);
    for (const AttributeBox& box : AttributeBoxes) CheckDlgButton(box.control, false);
}

void NewDiskDialog::RestoreFromEntry() {
    SetItemText(id::Name, entry_.name);
    SetItemText(id::Comment, entry_.comment);
    CheckRadioButton(id::Black, id::Red, entry_.colourControl);
    CheckRadioButton(id::ThreeAndAHalf, id::FiveAndAQuarter, entry_.sizeControl);
    CheckDlgButton(id::Read, entry_.methodControl == id::Read);
    CheckDlgButton(id::Erase, entry_.methodControl == id::Erase);
    CheckDlgButton(id::NoScan, entry_.methodControl == id::NoScan);
    CheckDlgButton(id::CommentFiles, entry_.commentFiles != 0);
    for (const AttributeBox& box : AttributeBoxes) CheckDlgButton(box.control, entry_.*box.flag != 0);
}

void NewDiskDialog::Command(win::CommandId command, win::Notification notification) {
    if (command == id::Next) {
        Next();
        return;
    }
    Dialog::Command(command, notification);
}

void NewDiskDialog::Ok() { RunOkSteps(); }

NewDiskDialog::Step NewDiskDialog::RunOkSteps() {
    const win::Cursor previous = win::SetCursor(win::Cursor::Wait());
    const Step step = RecordDisk();
    if (step == Step::Retry) {
        // A refused Next leaves the dialog as an OK would: the next press decides anew.
        nextInProgress_ = false;
    } else {
        Finish(step == Step::Recorded);
    }
    win::SetCursor(previous);
    return step;
}

NewDiskDialog::Step NewDiskDialog::Refuse(win::StringId text, win::StringId caption, win::BoxIcon icon) {
    const win::ButtonChoice choice = ShowDiskMessage(this, text, caption, win::BoxButtons::RetryCancel, icon);
    return choice == win::ButtonChoice::Retry ? Step::Retry : Step::GaveUp;
}

NewDiskDialog::Step NewDiskDialog::RecordDisk() {
    win::EditControl& name = Edit(id::Name);
    const std::string nameText = name.TextUpTo(NewDiskEntry::MaxNameLength);
    if (!name.IsModified() || nameText.empty()) {
        entry_.name.clear();
        return Refuse(message::NameTheDisk, message::CaptionNotification, win::BoxIcon::Stop);
    }
    ScanRequest request;
    entry_.name = request.name = nameText;
    win::EditControl& comment = Edit(id::Comment);
    entry_.comment = comment.IsModified() ? comment.TextUpTo(NewDiskEntry::MaxCommentLength) : std::string();
    request.comment = entry_.comment;

    commentFiles_ = IsDlgButtonChecked(id::CommentFiles) ? 1 : 0;
    entry_.commentFiles = commentFiles_;
    request.commentFiles = commentFiles_ != 0;

    request.colour = store::colour::Black;
    entry_.colourControl = id::Black;
    for (const ColourButton& button : ColourButtons) {
        if (IsDlgButtonChecked(button.control)) {
            request.colour = button.colour;
            entry_.colourControl = button.control;
            break;
        }
    }

    if (IsDlgButtonChecked(id::ThreeAndAHalf)) {
        request.size = store::disk_size::ThreeAndAHalfInch;
        entry_.sizeControl = id::ThreeAndAHalf;
    } else if (IsDlgButtonChecked(id::FiveAndAQuarter)) {
        request.size = store::disk_size::FiveAndAQuarterInch;
        entry_.sizeControl = id::FiveAndAQuarter;
    } else {
        return Refuse(message::SpecifyDiskSize, message::CaptionError, win::BoxIcon::Exclamation);
    }

    const char drive = SelectedDrive(Combo(id::Drive));
    if (drive == 0) {
        entry_.drive.clear();
        return Refuse(message::NoDiskInDrive, message::CaptionError, win::BoxIcon::Exclamation);
    }
    entry_.drive = request.drive = std::string(1, drive);

    if (IsDlgButtonChecked(id::Read)) {
        request.method = ScanMethod::Read;
    } else if (IsDlgButtonChecked(id::Erase)) {
        request.method = ScanMethod::Erase;
    } else if (IsDlgButtonChecked(id::NoScan)) {
        request.method = ScanMethod::NoScan;
    } else {
        return Refuse(message::SpecifyMethod, message::CaptionError, win::BoxIcon::Exclamation);
    }
    entry_.methodControl = std::uint16_t(request.method);
    request.attributeOptions = request.method == ScanMethod::NoScan ? 0 : ReadAttributeOptions();

    // Each disk starts afresh: a cancel of the previous one must not keep this one out.
    resultCode_ = result_code::Record;
    std::unique_ptr<DiskNode> disk = ScanDisk(request, bin_, *this, resultCode_);
    if (!disk || resultCode_ == result_code::Cancel) return Step::GaveUp;
    if (!bin_.Children()) bin_.CreateChildList();
    if (!bin_.Children()) return Step::GaveUp;
    return bin_.Children()->Insert(std::move(disk)) ? Step::Recorded : Step::GaveUp;
}

std::uint8_t NewDiskDialog::ReadAttributeOptions() {
    std::uint8_t options = 0;
    for (const AttributeBox& box : AttributeBoxes) {
        const bool checked = IsDlgButtonChecked(box.control);
        entry_.*box.flag = checked ? 1 : 0;
        if (checked) options |= box.option;
    }
    return options;
}

void NewDiskDialog::Finish(bool diskAdded) {
    if (tree::RepositoryList* list = tree::TheRepositoryList()) list->Pack();
    // Only a disk just added lacks an entry; without one every row goes.
    if (bin_.Entry() && bin_.Entry()->expanded) bin_.Collapse(diskAdded);
    bin_.Expand(true, true);
    if (nextInProgress_) {
        nextInProgress_ = false;
        return;
    }
    next_ = false;
    EndDialog(win::IdOk);
    RepaintMainWindow(true);
}

void NewDiskDialog::Next() {
    next_ = true;
    nextInProgress_ = true;
    if (RunOkSteps() == Step::Retry || HasEnded()) return;
    // A name counts only when typed for this disk; with Clear Dialogs the
    // dialog starts again from the user defaults.
    Edit(id::Name).SetModified(false);
    if (store::WorkingSettings().clearDialogs) {
        SetItemText(id::Name, "");
        SetItemText(id::Comment, "");
        ClearToSettings();
    }
    SetFocusItem(id::Name);
    bin_.Expand(true, true);
    RepaintMainWindow(true);
}

void NewDiskDialog::Cancel() {
    if (tree::RepositoryList* list = tree::TheRepositoryList()) list->Pack();
    RepaintMainWindow(true);
    next_ = false;
    EndDialog(win::IdCancel);
}

void NewDiskDialog::Moved(win::Point) { RepaintMainWindow(false); }

void NewDiskDialog::RepaintMainWindow(bool erase) {
    if (Parent()) Parent()->Invalidate(erase);
}

}  // namespace disk
