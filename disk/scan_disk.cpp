#include "disk/scan_disk.h"

#include <cctype>

#include "disk/current_place.h"
#include "disk/directory_queue.h"
#include "disk/disk_check.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "disk/disk_node.h"
#include "disk/dos_error_text.h"
#include "disk/drive_space.h"
#include "disk/file_positions.h"
#include "disk/file_records.h"
#include "disk/medium_watch.h"
#include "disk/scan_walk.h"
#include "disk/unread_report.h"
#include "disk/volume_label.h"
#include "platform/dos/dos.h"
#include "store/identifier_census.h"
#include "store/record_places.h"

namespace disk {
namespace {

constexpr std::uint8_t HighestColour = 4;

void TakeDriveSpace(DiskNode& disk, char drive) {
    const DriveSpace space = ReadDriveSpace(drive).value_or(DriveSpace{});
    disk.SetCapacity(space.capacity);
    disk.SetFreeSpace(space.freeSpace);
}

void RemoveErasedDirectories(const DirectoryQueue& eraseList, const std::string& root, win::Dialog& owner) {
    dos::ChangeDirectory(root);
    const auto& items = eraseList.Items();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const dos::DosError error = dos::RemoveDirectory(item->path);
        if (error != dos::error::None) {
            ShowDiskMessage(&owner, RemoveDirectoryErrorText(error), message::CaptionError, win::BoxButtons::Ok,
                            win::BoxIcon::Exclamation);
        }
    }
}

}  // namespace

std::unique_ptr<DiskNode> ScanDisk(const ScanRequest& request, tree::RepositoryNode& bin, win::Dialog& owner,
                                   std::uint8_t& resultCode) {
    const std::uint8_t colour = request.colour <= HighestColour ? request.colour : 0;
    std::unique_ptr<DiskNode> disk = DiskNode::Init(request.name, request.comment, colour);
    if (!disk) {
        const auto text = store::OutOfIdentifiersMessage(store::Level::Disk);
        ShowDiskMessage(&owner, text ? win::StringId(*text) : message::CannotCreateDisk, message::CaptionError,
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return nullptr;
    }
    const char drive = request.drive.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(request.drive[0])));
    disk->SetOwnerId(store::Level::Library, bin.OwnerId(store::Level::Library));
    disk->SetOwnerId(store::Level::Box, bin.OwnerId(store::Level::Box));
    disk->SetOwnerId(store::Level::Bin, bin.Identifier());
    disk->SetSizeCode(request.size);
    disk->SetParent(&bin);

    const CurrentPlace place(drive);
    const std::string root = std::string(1, drive) + ":\\";
    if (!CheckDiskInDrive(nullptr, request.drive, &owner)) return nullptr;
    // Read once the check has passed: the user may have changed the floppy at its prompt.
    TakeDriveSpace(*disk, drive);

    disk->SetDrive(std::string(1, drive));
    disk->CreateChildList();
    std::vector<UnreadPlace> unread;
    std::vector<UnreadPlace> unmarked;
    if (request.method == ScanMethod::NoScan) {
        dos::ChangeDirectory(root);
        disk->SetLabel(ReadVolumeLabel(drive));
        disk->SetScanned(false);
    } else {
        const FilePositionsJob positions;
        MediumWatch medium(drive);
        ScanWalk walk(*disk, request.method, request.attributeOptions, request.commentFiles, owner, resultCode,
                      medium);
        DirectoryQueue queue;
        queue.Add(root);
        disk->ClearOpenedFrom();
        disk->SetLabel("");
        const WalkOutcome outcome = WalkDirectories(queue, walk);
        // A floppy swapped at the last moment must not lend its space to this record.
        const bool changed = walk.MediumChanged() || !medium.StillSame();
        if (outcome == WalkOutcome::Cancelled || changed) {
            // The records written so far belong to no disk: left behind, they
            // would show under the next disk given this one's identifier.
            // Should any of them stay, no later disk may take this identifier.
            if (!DeleteFileRecords(*disk->Files())) {
                store::NoteOrphanedIdentifier(store::IdKind::Disk, disk->Identifier());
            }
            disk->ReleaseFiles();
            place.Restore();
            if (changed) {
                ShowDiskMessage(&owner, message::DiskChangedDuringScan, message::CaptionError, win::BoxButtons::Ok,
                                win::BoxIcon::Stop);
            } else if (!walk.WriteFailed()) {
                ShowDiskMessage(&owner, message::ProcessCanceled, message::CaptionError, win::BoxButtons::Ok,
                                win::BoxIcon::Exclamation);
            }
            return nullptr;
        }
        disk->SetScanned(true);
        if (request.method == ScanMethod::Erase) RemoveErasedDirectories(walk.EraseList(), root, owner);
        // Erasing frees the floppy; the record keeps what is free once the scan is done.
        TakeDriveSpace(*disk, drive);
        unread = walk.Unread();
        unmarked = walk.Unmarked();
    }
    disk->WriteBack();
    place.Restore();
    // Recorded with what could be read; the user learns what is missing.
    ReportUnreadPlaces(&owner, message::NotAllRead, unread);
    ReportUnreadPlaces(&owner, message::EmptyDirectoriesUnmarked, unmarked);
    return disk;
}

}  // namespace disk
