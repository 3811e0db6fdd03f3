#include "disk/scan_walk.h"

#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "disk/disk_node.h"
#include "disk/dos_error_text.h"
#include "disk/file_comment_dialog.h"
#include "disk/file_notification_dialog.h"
#include "disk/file_records.h"
#include "disk/marker_file.h"
#include "disk/result_code.h"
#include "disk/volume_label.h"
#include "platform/dos/dos.h"
#include "platform/win/resources.h"

namespace disk {

ScanWalk::ScanWalk(DiskNode& disk, ScanMethod method, std::uint8_t attributeOptions, bool commentFiles,
                   win::Dialog& owner, std::uint8_t& resultCode, MediumWatch& medium)
    : disk_(disk), method_(method), options_(attributeOptions), commentFiles_(commentFiles), owner_(owner),
      resultCode_(resultCode), medium_(medium) {}

bool ScanWalk::MediumStillSame() {
    if (!medium_.StillSame()) mediumChanged_ = true;
    return !mediumChanged_;
}

bool ScanWalk::MediumStillSameAfterDialog() {
    if (!medium_.StillSameAfterPrompt()) mediumChanged_ = true;
    return !mediumChanged_;
}

bool ScanWalk::EnterDirectory(const std::string&) { return !writeFailed_ && MediumStillSame(); }

void ScanWalk::UnreadableDirectory(const std::string& directory, dos::DosError error) {
    unread_.push_back(UnreadPlace{directory, error});
}

void ScanWalk::VolumeLabel(const dos::DirectoryEntry& entry) { disk_.SetLabel(LabelFromVolumeEntry(entry.name)); }

void ScanWalk::Subdirectory(const std::string& path) {
    if (method_ == ScanMethod::Erase) eraseList_.Add(path);
}

bool ScanWalk::File(const std::string& directory, const dos::DirectoryEntry& entry) {
    if (writeFailed_) return false;
    if (method_ == ScanMethod::Erase) {
        // Never erase a file of a floppy put in place of this one.
        if (!MediumStillSame()) return false;
        EraseFile(JoinPath(directory, entry.name));
        return true;
    }
    return RecordFile(directory, entry);
}

void ScanWalk::EraseFile(const std::string& path) {
    dos::SetAttributes(path, 0);
    if (dos::Delete(path) != dos::error::None) {
        ShowDiskMessage(&owner_, FillPlaceholder(message::CannotErase, path), message::CaptionError,
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    }
}

bool ScanWalk::RecordFile(const std::string& directory, const dos::DirectoryEntry& entry) {
    const std::string path = JoinPath(directory, entry.name);
    std::uint8_t attributes = entry.attributes;
    if (NeedsNotification(options_, attributes)) {
        NVDFileNotificationDlg notification(&owner_, resultCode_, directory, entry);
        notification.Execute();
        // The floppy may have been changed while the dialog waited.
        if (!MediumStillSameAfterDialog()) return false;
        switch (resultCode_) {
        case result_code::Bypassed:
        case result_code::Erased:
            return true;
        case result_code::Cancel:
            return false;
        case result_code::Changed:
            dos::GetAttributes(path, attributes);
            break;
        default:
            break;
        }
    } else {
        const std::uint8_t cleared = ClearedAttributes(options_, attributes);
        if (cleared != attributes) {
            if (!MediumStillSame()) return false;
            const dos::DosError error = dos::SetAttributes(path, cleared);
            if (error == dos::error::None) {
                dos::GetAttributes(path, attributes);
            } else if (ShowDiskMessage(&owner_, AttributeErrorText(error), message::CaptionError,
                                       win::BoxButtons::OkCancel,
                                       win::BoxIcon::Exclamation) == win::ButtonChoice::Cancel) {
                return false;
            }
        }
    }
    std::string comment;
    if (commentFiles_) {
        NVDFileCommentDlg commentDialog(&owner_, resultCode_, comment, directory, entry.name);
        commentDialog.Execute();
        if (!MediumStillSameAfterDialog()) return false;
        if (resultCode_ == result_code::Bypassed) {
            resultCode_ = result_code::Record;
            comment.clear();
        }
    }
    FoundFile found = FoundFileOf(directory, entry);
    found.comment = comment;
    found.attributes = attributes;
    return AddRecord(found);
}

void ScanWalk::EmptyDirectory(const std::string& directory) {
    if (writeFailed_ || !MediumStillSame()) return;
    dos::DosError error = dos::error::None;
    const auto marker = CreateMarkerFile(directory, &error);
    if (!marker) {
        // A "directory" the file system refuses to write into is damage;
        // any other failure (a write-protected floppy) leaves a directory
        // the catalogue cannot show, so it could never be a move target:
        // the user hears of both.
        if (error == dos::error::GeneralFailure) {
            unread_.push_back(UnreadPlace{directory, error});
        } else {
            unmarked_.push_back(UnreadPlace{directory, error});
        }
        return;
    }
    AddRecord(MarkerRecord(directory, *marker));
}

bool ScanWalk::AddRecord(const FoundFile& file) {
    std::optional<store::FileRecord> record = WriteNewFileRecord(file, disk_);
    if (!record) {
        // Shown once: the scan ends here rather than failing at every file.
        writeFailed_ = true;
        ShowDiskMessage(nullptr, message::CannotWriteFiles, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
        return false;
    }
    if (!disk_.Files()) disk_.CreateChildList();
    disk_.Files()->push_back(std::move(*record));
    return true;
}

}  // namespace disk
