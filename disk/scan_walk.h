#pragma once
// What a Read or Erase scan does with each entry the directory walk finds:
// the volume label goes into the disk; a Read records every file (after the
// notification and clearing of attributes and the comment the user asked
// for); an Erase deletes every file and lists every directory for removal;
// an empty directory gets the marker file and its record, whatever the method.

#include <cstdint>
#include <string>
#include <vector>

#include "disk/directory_queue.h"
#include "disk/directory_walk.h"
#include "disk/file_records.h"
#include "disk/medium_watch.h"
#include "disk/scan_options.h"
#include "disk/unread_report.h"
#include "platform/win/dialog.h"

namespace disk {

class DiskNode;

class ScanWalk : public WalkVisitor {
public:
    // `owner` is the New Disk dialog that receives `resultCode` from the
    // per-file dialogs; `medium` watches the floppy the scan started on.
    ScanWalk(DiskNode& disk, ScanMethod method, std::uint8_t attributeOptions, bool commentFiles, win::Dialog& owner,
             std::uint8_t& resultCode, MediumWatch& medium);

    // The directories an Erase scan removes, in path order.
    const DirectoryQueue& EraseList() const { return eraseList_; }
    // Why a walk ended as cancelled: the floppy changed, or a record could not be written.
    bool MediumChanged() const { return mediumChanged_; }
    bool WriteFailed() const { return writeFailed_; }
    // What could not be read, in walk order.
    const std::vector<UnreadPlace>& Unread() const { return unread_; }
    // Empty directories that could not be given a marker file (a
    // write-protected floppy), with the DOS error: the catalogue cannot show them.
    const std::vector<UnreadPlace>& Unmarked() const { return unmarked_; }

    bool EnterDirectory(const std::string& directory) override;
    void VolumeLabel(const dos::DirectoryEntry& entry) override;
    void Subdirectory(const std::string& path) override;
    bool File(const std::string& directory, const dos::DirectoryEntry& entry) override;
    void EmptyDirectory(const std::string& directory) override;
    void UnreadableDirectory(const std::string& directory, dos::DosError error) override;

private:
    bool MediumStillSame();
    // The same after a dialog, while which the floppy may have been swapped.
    bool MediumStillSameAfterDialog();
    void EraseFile(const std::string& path);
    bool RecordFile(const std::string& directory, const dos::DirectoryEntry& entry);
    bool AddRecord(const FoundFile& file);

    DiskNode& disk_;
    ScanMethod method_;
    std::uint8_t options_;
    bool commentFiles_;
    win::Dialog& owner_;
    std::uint8_t& resultCode_;
    MediumWatch& medium_;
    DirectoryQueue eraseList_;
    std::vector<UnreadPlace> unread_;
    std::vector<UnreadPlace> unmarked_;
    bool mediumChanged_ = false;
    bool writeFailed_ = false;
};

}  // namespace disk
