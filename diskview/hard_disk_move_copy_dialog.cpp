#include "diskview/hard_disk_move_copy_dialog.h"

#include <vector>

#include "disk/current_place.h"
#include "disk/directory_queue.h"
#include "disk/disk_check.h"
#include "disk/disk_message_box.h"
#include "disk/disk_node.h"
#include "disk/file_records.h"
#include "diskview/destination_disk_dialog.h"
#include "diskview/diskview_messages.h"
#include "diskview/file_list_builder.h"
#include "diskview/transfer_paths.h"
#include "diskview/transfer_space.h"
#include "platform/dos/dos.h"
#include "platform/lz/lz.h"
#include "platform/win/cursor.h"
#include "platform/win/resources.h"
#include "shared/help_context.h"
#include "shared/text_metrics.h"

namespace diskview {
namespace {

constexpr std::size_t SourcePathLimit = 79;
constexpr int ListExtentCharacters = 180;
constexpr int TabStopCharacters[] = {10, 17, 25};
constexpr std::uint8_t SearchedEntries = dos::attribute::ReadOnly | dos::attribute::Hidden |
                                         dos::attribute::System | dos::attribute::Directory |
                                         dos::attribute::Archive;

std::string WithoutTrailingBackslash(std::string path) {
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

}  // namespace

HardDiskMoveCopyDlg::HardDiskMoveCopyDlg(win::Window* parent, disk::DiskNode& floppy,
                                         std::string destinationDirectory, ViewDiskDlg& opener)
    : ViewDiskDlg(parent, floppy, "VVDHDMCDLG"), destinationDirectory_(std::move(destinationDirectory)),
      opener_(opener) {
    SetMode(ViewDiskMode::HardDiskMoveCopy);
    SetState(opener.State());
    if (!opener.DriveText().empty()) SetDrive(opener.DriveText().front(), opener.DriveNumber());
    SetMakeDirectories(opener.MakeDirectories());
    SetRemoveDirectories(opener.RemoveDirectories());
    SetSingleDrive(false);
}

void HardDiskMoveCopyDlg::SetupWindow() {
    shared::SetHelpContext(Handle(), DestinationDiskHelpContext);
    std::string current;
    dos::GetCurrentDirectory(0, current);
    std::string start = std::string(1, dos::GetCurrentDrive()) + ":\\" + current;
    Edit(control::SourcePath).LimitText(SourcePathLimit);
    Edit(control::SourcePath).SetText(WithTrailingBackslash(start).substr(0, SourcePathLimit));
    CheckDlgButton(control::MakeDirectories, MakeDirectories());
    CheckDlgButton(control::RemoveDirectories, RemoveDirectories());
    win::ListBox& list = List(control::Files);
    const int average = shared::MainWindowTextMetrics().averageCharWidth;
    list.SetHorizontalExtent(ListExtentCharacters * average);
    std::vector<int> stops;
    for (int characters : TabStopCharacters) stops.push_back(characters * average);
    list.SetTabStops(std::move(stops));
    EnableItem(control::Ok, false);
}

void HardDiskMoveCopyDlg::Command(win::CommandId id, win::Notification notification) {
    if (id == control::ScanHardDisk && notification == win::Notification::Clicked) {
        ScanHardDisk();
        return;
    }
    win::Dialog::Command(id, notification);
}

void HardDiskMoveCopyDlg::ScanHardDisk() {
    ClearSelectionLists();
    entries_.clear();
    win::ListBox& list = List(control::Files);
    if (list.Count() > 0) list.ResetContent();
    const std::string typed = Edit(control::SourcePath).TextUpTo(SourcePathLimit);
    if (typed.empty()) {
        disk::ShowDiskMessage(this, message::NoSourcePath, message::CaptionError, win::BoxButtons::Ok,
                              win::BoxIcon::Exclamation);
        return;
    }
    std::string full;
    if (dos::FullPath(WithoutTrailingBackslash(typed), full) != dos::error::None) full = typed;
    std::vector<disk::UnreadPlace> tooDeep;
    // The source folder as it is now: no link in it is followed by the scan
    // or the transfer, nor one that takes its place meanwhile.
    sourceZone_.reset();
    sourceZone_ = std::make_unique<dos::NoLinksBelow>(full);
    {
        const disk::CurrentPlace place(full.size() > 1 && full[1] == ':' ? full[0] : 0);
        WalkSource(full, tooDeep);
        place.Restore();
    }
    if (!entries_.empty()) {
        std::vector<store::FileRecord*> records;
        for (HardDiskFileEntry& entry : entries_) records.push_back(&entry);
        AddFileListLines(list, FileListLines(records));
    }
    // Folders whose files a DOS path cannot name are not listed: the user hears which.
    disk::ReportUnreadPlaces(this, message::FoldersTooDeep, tooDeep);
    EnableItem(control::Ok, true);
}

bool HardDiskMoveCopyDlg::WalkSource(const std::string& sourcePath, std::vector<disk::UnreadPlace>& tooDeep) {
    disk::DirectoryQueue queue;
    queue.Add(sourcePath);
    while (!queue.IsEmpty()) {
        const std::string directory = WithoutTrailingBackslash(queue.First().path);
        queue.Remove(queue.First().path);
        if (dos::ChangeDirectory(directory) != dos::error::None) {
            disk::ShowDiskMessage(this, directory + " " + win::LoadString(message::InvalidPath),
                                  message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Stop);
            return false;
        }
        dos::FindState state;
        for (dos::DosError error = dos::FindFirst(WithTrailingBackslash(directory) + "*.*", SearchedEntries, state);
             error == dos::error::None; error = dos::FindNext(state)) {
            const dos::DirectoryEntry& found = state.entry;
            if (found.attributes & dos::attribute::VolumeLabel) continue;
            if (found.attributes & dos::attribute::Directory) {
                if (found.name.empty() || found.name.front() == '.') continue;
                // A path the queue would have to cut would name another directory.
                const std::string below = WithTrailingBackslash(directory) + found.name;
                if (below.size() <= disk::PathItem::MaxLength) {
                    queue.Add(below);
                } else {
                    tooDeep.push_back({below, dos::error::PathNotFound});
                }
                continue;
            }
            HardDiskFileEntry entry;
            entry.libraryId = Disk().OwnerId(store::Level::Library);
            entry.boxId = Disk().OwnerId(store::Level::Box);
            entry.binId = Disk().OwnerId(store::Level::Bin);
            entry.diskId = Disk().Identifier();
            entry.directory = directory;
            entry.name = found.name;
            entry.size = std::int32_t(found.size);
            entry.dateTime = (std::uint32_t(found.stamp.date) << 16) | found.stamp.time;
            entry.attributes = found.attributes;
            entries_.push_back(std::move(entry));
        }
    }
    return true;
}

void HardDiskMoveCopyDlg::Ok() {
    opener_.ShowWindow(win::ShowState::Minimized);
    if (!BuildSelections()) {
        opener_.SetDestinationChosen(false);
        return;
    }
    const disk::CurrentPlace place;
    SetMakeDirectories(IsDlgButtonChecked(control::MakeDirectories));
    if (State() == MoveCopyState::HardDiskMove) SetRemoveDirectories(IsDlgButtonChecked(control::RemoveDirectories));
    if (TransferFromHardDisk()) {
        opener_.SetDestinationChosen(true);
    } else {
        opener_.SetDestinationChosen(false);
        ClearSelectionLists();
        place.Restore();
    }
    EndDialog(win::IdOk);
    ReturnToOpener();
}

bool HardDiskMoveCopyDlg::TransferFromHardDisk() {
    const std::string& drive = opener_.DriveText();
    if (drive.empty() || destinationDirectory_.empty()) return false;
    // Either check saying no stops the job before any file is touched.
    if (!disk::CheckDiskInDrive(&Disk(), drive, this)) return false;
    if (!CheckTransferSpace(Disk(), *this)) {
        lz::LZDone();
        return false;
    }
    std::string destination = destinationDirectory_;
    destination[0] = drive.front();
    const win::Cursor previous = win::SetCursor(win::Cursor::Wait());
    const bool transferred = TransferFiles(destination, &Disk(), nullptr);
    win::SetCursor(previous);
    ClearSelectionLists();
    DeselectAllLines();
    lz::LZDone();
    return transferred;
}

void HardDiskMoveCopyDlg::Cancel() {
    EndDialog(win::IdCancel);
    opener_.SetDestinationChosen(false);
    ReturnToOpener();
    ClearSelectionLists();
}

void HardDiskMoveCopyDlg::ReturnToOpener() {
    if (opener_.GetShowState() == win::ShowState::Minimized) opener_.ShowWindow(win::ShowState::Normal);
}

}  // namespace diskview
