#include "diskview/view_disk_dialog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "disk/disk_check.h"
#include "disk/disk_node.h"
#include "disk/drive_selector.h"
#include "disk/file_comment_dialog.h"
#include "disk/file_records.h"
#include "disk/mount_drive.h"
#include "disk/result_code.h"
#include "diskview/address_block.h"
#include "diskview/diskview_messages.h"
#include "diskview/file_list_builder.h"
#include "diskview/file_list_line.h"
#include "diskview/selection_builder.h"
#include "diskview/view_disk_registry.h"
#include "diskview/view_disk_variants.h"
#include "platform/win/resources.h"
#include "print/disk_label_queue.h"
#include "print/print_options.h"
#include "repodlg/view_repository_dialog.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "shared/low_memory.h"
#include "shared/main_window.h"
#include "shared/text_metrics.h"
#include "store/find_repository.h"
#include "store/settings.h"
#include "tree/pending_move.h"
#include "tree/repository_node.h"

namespace diskview {
namespace {

// The list is as wide as 180 average characters; its tab stops stand at 10,
// 17 and 25 of them (size, date, comment).
constexpr int ListExtentCharacters = 180;
constexpr int TabStopCharacters[] = {10, 17, 25};

win::ButtonChoice ShowBox(const win::Window* owner, win::StringId text, win::StringId caption,
                          win::BoxIcon icon) {
    win::MessageBeep();
    return win::MessageBox(owner, win::LoadString(text), win::LoadString(caption), win::BoxButtons::Ok, icon);
}

}  // namespace

ViewDiskDlg::ViewDiskDlg(win::Window* parent, disk::DiskNode& disk, std::string templateName)
    : Dialog(parent, std::move(templateName)), disk_(disk) {
    if (disk.OpenedFrom()) opener_ = disk.OpenedFrom()->Handle();
    RegisterView(*this);
}

ViewDiskDlg::~ViewDiskDlg() { UnregisterView(*this); }

void ViewDiskDlg::SetDrive(char letter, int driveNumber) {
    drive_ = letter ? std::string(1, letter) : std::string();
    driveNumber_ = driveNumber;
}

win::ButtonChoice ViewDiskDlg::PromptForOwnDisk() { return PromptForDiskMount(disk_); }

// ---- the family's operations ---------------------------------------------------

void ViewDiskDlg::ClearSelectionLists() {
    fileSelection_.Clear();
    directorySelection_.Clear();
}

win::ButtonChoice ViewDiskDlg::PromptForDiskMount(const disk::DiskNode& disk) {
    return disk::ShowMountPrompt(*this, disk.Name(), disk.Label(), drive_);
}

void ViewDiskDlg::RefreshOpener() {
    // Only a repository dialog keeps its child's node as each line's value.
    repodlg::ViewRepositoryDlg* opener = repodlg::FindRepositoryView(opener_);
    if (!opener || opener->HasEnded()) return;
    win::Control* control = opener->FindControl(control::Files);
    if (!control || control->Kind() != win::ControlKind::ListBox) return;
    win::ListBox& list = opener->List(control::Files);
    std::vector<win::ItemData> values;
    for (int index = list.Count() - 1; index >= 0; --index) {
        values.insert(values.begin(), list.GetItemData(index));
        list.DeleteString(index);
    }
    for (win::ItemData value : values) {
        const auto* node = reinterpret_cast<const tree::RepositoryNode*>(value);
        list.InsertString(-1, node ? node->Name() : std::string(), value);
    }
}

// ---- shared with the file operations -----------------------------------------

bool ViewDiskDlg::BuildSelections() {
    ClearSelectionLists();
    // Lines that no longer refer to the disk's records (its bin was
    // collapsed, which released them) are shown anew from the catalogue; the
    // user then chooses again. The hard-disk dialog's lines are its own.
    if (mode_ != ViewDiskMode::HardDiskMoveCopy && !LinesReferToDisk()) RefillFileList();
    if (!diskview::BuildSelections(List(control::Files).Lines(), fileSelection_, directorySelection_)) {
        win::MessageBeep();
        win::MessageBox(this, win::LoadString(message::NothingSelected), win::LoadString(message::CaptionNotification),
                        win::BoxButtons::Ok, win::BoxIcon::Question);
        return false;
    }
    return true;
}

bool ViewDiskDlg::LinesReferToDisk() {
    const disk::FileList* files = disk_.Files();
    const std::less<const store::FileRecord*> before;
    for (const win::ListBox::Line& line : List(control::Files).Lines()) {
        const store::FileRecord* record = RecordOfLine(line.data);
        if (!record) continue;
        if (!files || files->empty() || before(record, files->data()) ||
            !before(record, files->data() + files->size())) {
            return false;
        }
    }
    return true;
}

void ViewDiskDlg::RefillFileList() {
    win::ListBox& list = List(control::Files);
    list.ResetContent();
    if (!disk_.Files()) disk_.LoadChildren();
    std::vector<store::FileRecord*> records;
    if (disk::FileList* files = disk_.Files()) {
        records.reserve(files->size());
        for (store::FileRecord& record : *files) records.push_back(&record);
    }
    AddFileListLines(list, FileListLines(records));
}

void ViewDiskDlg::ShowSpace() {
    SetItemText(control::Capacity, std::to_string(disk_.Capacity()));
    SetItemText(control::FreeSpace, std::to_string(disk_.FreeSpace()));
}

// ---- set-up ----------------------------------------------------------------------

void ViewDiskDlg::SetupWindow() {
    shared::SetHelpContext(Handle(), ViewDiskHelpContext);
    if (mode_ == ViewDiskMode::ViewDisk) ShowPlace();
    ShowDescription();
    disk::FillDriveSelector(Combo(control::Drive));
    if (mode_ == ViewDiskMode::ViewDisk) {
        if (disk_.Status() == store::RecordStatus::Mailed) ShowCorrespondent();
        CheckDlgButton(control::HardDiskMoveCopy, false);
    }
    if (disk_.IsScanned()) {
        // The destination and hard-disk dialogs stand beside the main window.
        if (mode_ != ViewDiskMode::ViewDisk) shared::DialogPlacement(*this);
        SetUpFileList();
    } else {
        DisableFileCommands();
    }
    const bool mailed = disk_.Status() == store::RecordStatus::Mailed;
    if (List(control::Files).Count() == 1 || mailed) EnableItem(control::Erase, false);
    SelectRecordedDrive();
    if (tree::AnyMovePending()) DisableForPendingMoveCopy();
    if (mailed) DisableForMailedDisk();
}

void ViewDiskDlg::ShowPlace() {
    if (auto library = store::FindLibrary(disk_.OwnerId(store::Level::Library))) {
        SetItemText(control::Library, library->name);
    } else {
        SetItemText(control::Library, win::LoadString(message::LibraryNotFound));
    }
    if (auto box = store::FindBox(disk_.OwnerId(store::Level::Box))) SetItemText(control::Box, box->name);
    if (auto bin = store::FindBin(disk_.OwnerId(store::Level::Bin))) SetItemText(control::Bin, bin->name);
}

void ViewDiskDlg::ShowDescription() {
    if (mode_ == ViewDiskMode::ViewDisk) {
        Edit(control::Name).LimitText(20);
        Edit(control::Name).SetText(disk_.Name());
        Edit(control::Comment).LimitText(50);
        Edit(control::Comment).SetText(disk_.Comment());
    } else {
        SetItemText(control::Name, disk_.Name());  // the destination shows it as text
    }
    SetItemText(control::Label, disk_.Label());
    SetItemText(control::Size, win::LoadString(disk_.IsThreeAndAHalfInch() ? message::ThreeAndAHalfInch
                                                                            : message::FiveAndAQuarterInch));
    ShowSpace();
}

void ViewDiskDlg::ShowCorrespondent() {
    if (auto correspondent = disk_.FetchCorrespondent(disk_.CorrespondentPosition())) {
        CheckDlgButton(control::MakeDirectories, false);
        CheckDlgButton(control::RemoveDirectories, false);
        SetItemText(control::Correspondent, AddressBlock(*correspondent));
    } else {
        ShowBox(this, message::NoCorrespondent, message::CaptionError, win::BoxIcon::Exclamation);
    }
}

void ViewDiskDlg::SetUpFileList() {
    win::ListBox& list = List(control::Files);
    const int average = shared::MainWindowTextMetrics().averageCharWidth;
    list.SetHorizontalExtent(ListExtentCharacters * average);
    std::vector<int> stops;
    for (int characters : TabStopCharacters) stops.push_back(characters * average);
    list.SetTabStops(std::move(stops));
    const disk::FileList* files = disk_.Files();
    if ((files && !files->empty()) || disk_.LoadChildren()) {
        RefillFileList();
    } else {
        list.InsertString(-1, DirectoryLine(RootDirectoryPath), DirectoryLineValue);
    }
}

void ViewDiskDlg::SelectRecordedDrive() {
    win::ComboBox& selector = Combo(control::Drive);
    if (!disk_.Drive().empty()) {
        disk::SelectDriveEntry(selector, disk_.Drive());
    } else if (!store::WorkingSettings().defaultDrive.empty()) {
        disk::SelectDriveEntry(selector, store::WorkingSettings().defaultDrive);
    }
}

void ViewDiskDlg::DisableFileCommands() {
    for (win::ControlId id : {control::Files, control::CommentFiles, control::Erase, control::Move, control::Copy,
                              control::ViewFiles, control::HardDiskMoveCopy, control::MakeDirectories,
                              control::RemoveDirectories}) {
        EnableItem(id, false);
    }
}

void ViewDiskDlg::DisableForPendingMoveCopy() {
    for (win::ControlId id : {control::Move, control::Copy, control::HardDiskMoveCopy, control::MakeDirectories,
                              control::RemoveDirectories}) {
        EnableItem(id, false);
    }
}

void ViewDiskDlg::DisableForMailedDisk() {
    for (win::ControlId id : {control::Move, control::Copy, control::Update, control::HardDiskMoveCopy,
                              control::Drive, control::MakeDirectories, control::RemoveDirectories}) {
        EnableItem(id, false);
    }
}

void ViewDiskDlg::ShowMailState() {
    if (mode_ != ViewDiskMode::ViewDisk) return;
    if (disk_.Status() == store::RecordStatus::Mailed) {
        ShowCorrespondent();
        EnableItem(control::Erase, false);
        DisableForMailedDisk();
        return;
    }
    SetItemText(control::Correspondent, "");
    for (win::ControlId id : {control::Move, control::Copy, control::Update, control::HardDiskMoveCopy, control::Drive,
                              control::MakeDirectories, control::RemoveDirectories, control::Erase}) {
        EnableItem(id, true);
    }
    // As SetupWindow disables them for an active disk.
    if (!disk_.IsScanned()) DisableFileCommands();
    if (List(control::Files).Count() == 1) EnableItem(control::Erase, false);
    if (tree::AnyMovePending()) DisableForPendingMoveCopy();
}

// ---- commands ----------------------------------------------------------------------

void ViewDiskDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case control::Update:
        if (notification == win::Notification::Clicked) UpdateDisk();
        return;
    case control::CommentFiles:
        if (notification == win::Notification::Clicked) CommentFiles();
        return;
    case control::Move:
    case control::Copy:
        if (notification == win::Notification::Clicked) StartMoveCopy(id == control::Move);
        return;
    case control::Erase:
        if (notification == win::Notification::Clicked) EraseFiles();
        return;
    case control::ViewFiles:
        if (notification == win::Notification::Clicked) ViewFiles();
        return;
    case control::QueueLabel:
        if (notification == win::Notification::Clicked && print::QueueDiskLabel(*this, disk_)) Ok();
        return;
    case control::Print:
        if (notification == win::Notification::Clicked)
            print::OpenPrintOptions(*this, print::ListKind::ViewDisk, {&disk_, {}});
        return;
    default:
        Dialog::Command(id, notification);
    }
}

void ViewDiskDlg::Ok() {
    if (MoveCopyInProgress()) {
        ShowBox(this, message::MoveCopyActive, message::CaptionError, win::BoxIcon::Stop);
        ShowWindow(win::ShowState::Minimized);
        return;
    }
    win::EditControl& name = Edit(control::Name);
    if (name.IsModified()) {
        disk_.SetName(name.TextUpTo(20));
        disk_.SetDirty(true);
    }
    win::EditControl& comment = Edit(control::Comment);
    if (comment.IsModified()) {
        disk_.SetComment(comment.TextUpTo(50));
        disk_.SetDirty(true);
    }
    RepaintParent(true);
    ClearSelectionLists();
    if (disk_.IsDirty()) {
        if (opener_ != win::NoWindow) {
            RefreshOpener();
            if (repodlg::ViewRepositoryDlg* opener = repodlg::FindRepositoryView(opener_)) {
                opener->SetFocusItem(control::Files);
            }
        }
        // The bin holds the node itself, so its child already carries the
        // new name and comment; the record follows.
        disk_.WriteBack();
        disk_.SetDirty(false);
    }
    EndDialog(win::IdOk);
}

void ViewDiskDlg::Cancel() {}

void ViewDiskDlg::SystemCommand(win::SystemCommandKind kind) {
    switch (kind) {
    case win::SystemCommandKind::Minimize:
        SetTitle(disk_.Name());
        break;
    case win::SystemCommandKind::Maximize:
    case win::SystemCommandKind::Restore:
        SetTitle(win::LoadString(message::ViewDiskTitle));
        break;
    case win::SystemCommandKind::Close:
        return;  // the class has no Close item
    }
    DefaultSystemCommand(kind);
    RepaintParent(true);
}

void ViewDiskDlg::Moved(win::Point) { RepaintParent(false); }

void ViewDiskDlg::Destroyed() {
    // A view closed while its job waits for the drop takes the job with it.
    const bool waiting = state_ == MoveCopyState::Move || state_ == MoveCopyState::Copy;
    if (mode_ == ViewDiskMode::ViewDisk && waiting) ReleaseFileJob();
    UnregisterView(*this);
    Dialog::Destroyed();
}

void ViewDiskDlg::UpdateDisk() {
    if (!shared::ConfirmLowMemory()) return;
    if (!disk::SelectMountDrive(nullptr, *this)) return;
    if (!disk::CheckDiskInDrive(&disk_, drive_, this)) return;
    disk_.Update(drive_);
    RefillFileList();
    ShowSpace();
    RefreshOtherViews(*this);
}

void ViewDiskDlg::CommentFiles() {
    if (!BuildSelections()) return;
    win::ListBox& list = List(control::Files);
    for (FileSelectionItem& item : fileSelection_.Items()) {
        store::FileRecord* record = item.record;
        if (!record) continue;
        std::string comment = record->comment;
        disk::NVDFileCommentDlg dialog(this, resultCode_, comment, record->directory, record->name);
        dialog.Execute();
        if (resultCode_ == disk::result_code::Bypassed) {
            resultCode_ = disk::result_code::Record;
            continue;
        }
        record->comment = comment;
        const int line = item.line;
        const std::optional<std::string> text = list.GetText(line);
        if (text) {
            const win::ItemData value = list.GetItemData(line);
            list.DeleteString(line);
            list.InsertString(line, ReplaceAfterLastTab(*text, comment), value);
        }
        disk::RewriteFileRecord(*record);
    }
    ClearSelectionLists();
    DeselectAllLines();
    RefreshOtherViews(*this);
    SetFocusItem(control::Files);
}

void ViewDiskDlg::DeselectAllLines() { List(control::Files).SetSel(false, -1); }

void ViewDiskDlg::RepaintParent(bool erase) {
    if (Parent()) Parent()->Invalidate(erase);
}

// ---- opening ------------------------------------------------------------------------

ViewDiskDlg* OpenViewDiskDialog(disk::DiskNode& disk) {
    const ViewDiskVariant& variant = ViewDiskVariantOf(disk.Colour(), disk.SizeCode());
    PrepareViewDiskClass(variant);
    auto dialog = std::make_unique<ViewDiskDlg>(shared::TheMainWindow(), disk, std::string(variant.templateName));
    return static_cast<ViewDiskDlg*>(win::CreateModeless(std::move(dialog)));
}

}  // namespace diskview
