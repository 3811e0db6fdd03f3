#pragma once
// DiskNode: one catalogued disk, the fourth and lowest level of the
// repository tree, stored as one record of DWVOL.DAT. It has no children in
// the RepositoryList: its files are a list of file records, read from
// DWFILES.DAT when its view is opened and shown by the View Disk dialog.
//
// A bin reads its disks with Load (bin LoadChildren), gives each its files
// list with CreateChildList and takes it into its children; collapsing the
// bin releases the disks' file lists (ReleaseFiles) and keeps the nodes.
//
// Floor 4: disk/ stands on tree/ and below (shared/, store/, platform/). The
// open views hear what happens to a disk through disk_views.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/win_types.h"
#include "store/cor_record.h"
#include "store/file_record.h"
#include "store/record_copy.h"
#include "store/record_reading.h"
#include "store/record_stream.h"
#include "store/vol_record.h"
#include "tree/disk_leaf.h"

namespace win {
class Window;
}

namespace disk {

// The file records of one disk, ordered by directory and then name, both
// compared without regard to case.
using FileList = std::vector<store::FileRecord>;

class DiskNode : public tree::DiskLeaf {
public:
    static constexpr std::uint16_t TypeId = store::VolRecord::TypeId;

    // A new disk (the scan): nullptr when memory is low and the user
    // declines, or DWVOL.DAT has no place for it. The caller sets the
    // ancestor identifiers, the parent and the disk's description, then
    // writes it (WriteBack).
    static std::unique_ptr<DiskNode> Init(std::string_view name, std::string_view comment, std::uint8_t colour);
    // The node of a record read from DWVOL.DAT; nullptr for a deleted one
    // unless KeepDeleted is set. Files and opened-from are none.
    static std::unique_ptr<DiskNode> Load(const store::VolRecord& record);
    // Reads the record at the stream's position (see store::ReadRecord);
    // the node when one was yielded.
    static std::unique_ptr<DiskNode> Load(store::RecordStream& stream, store::ReadResult& result);
    // Writes the record at the stream's position; false when the stream failed.
    bool Store(store::RecordStream& stream) const;
    store::VolRecord ToRecord() const;

    // 1. Closes the disk's open views, releases the files list, then the
    // node as every level does.
    ~DiskNode() override;
    // 2. Opens the disk's View Disk dialog: the files list is made when
    // missing and loaded while empty.
    void Expand(bool shiftAll, bool quiet) override;
    // 6. Reads the disk's active file records from DWFILES.DAT into the
    // files list; true when at least one was found.
    bool LoadChildren() override;
    // 8. Expand, then the opened-from reference is cleared.
    void View(win::Window* caller) override;
    // 9. Makes the empty files list.
    bool CreateChildList() override;
    // 10. Rewrites the record at its position in DWVOL.DAT.
    bool WriteBack() override;
    void CatchUpWithFile() override;
    bool IsGone() const override { return copy_.IsGone(); }
    // The node's stored fields become the record's, read or written just now.
    void TakeRecord(const store::VolRecord& record);

    // ---- the disk's own operations, after the ten of every node ---------
    // 11. The disk goes out by mail: the correspondent's and the tickler's
    // positions (-1: no tickler) are kept, the status becomes mailed and the
    // record is rewritten; its open views show it mailed. False when the
    // rewrite failed (shown as 99).
    virtual bool Send(std::int32_t correspondentPosition, std::int32_t ticklerPosition);
    // 12. The disk is back: its tickler record, when DWTICKLE.DAT is open and
    // the record there is active and names this disk, is deleted; the status
    // becomes active, the record is rewritten and its open views show it
    // active. With a tickler but
    // DWTICKLE.DAT closed nothing happens and the disk stays mailed.
    virtual void Receive();
    // 13. Re-reads the floppy in the drive named by the first character of
    // `driveText` and reconciles the file records (disk_update.h). Nothing
    // for a disk deleted meanwhile: its identifier may be a new disk's now.
    virtual void Update(std::string_view driveText);
    // 14. The correspondent recorded at `position` in DWCOR.DAT, which is
    // opened for the read when it is closed (and closed again then);
    // nothing when the file cannot be opened or holds no record there.
    virtual std::optional<store::CorRecord> FetchCorrespondent(std::int32_t position) const;

    std::int32_t OwnerId(store::Level level) const override;
    void SetOwnerId(store::Level level, std::int32_t identifier) override;

    // ---- the disk's description ------------------------------------------
    std::int32_t Capacity() const { return capacity_; }
    void SetCapacity(std::int32_t bytes) { capacity_ = bytes; }
    std::int32_t FreeSpace() const { return freeSpace_; }
    void SetFreeSpace(std::int32_t bytes) { freeSpace_ = bytes; }
    // 3 for 3.5-inch, 5 for 5.25-inch (any other value shows as 5.25-inch).
    std::uint8_t SizeCode() const override { return sizeCode_; }
    void SetSizeCode(std::uint8_t code) { sizeCode_ = code; }
    bool IsThreeAndAHalfInch() const { return sizeCode_ == store::disk_size::ThreeAndAHalfInch; }
    const std::string& Label() const { return label_; }
    // At most 11 characters are kept.
    void SetLabel(std::string_view label);
    std::int32_t CorrespondentPosition() const { return correspondentPosition_; }
    void SetCorrespondentPosition(std::int32_t position) { correspondentPosition_ = position; }
    std::int32_t TicklerPosition() const override { return ticklerPosition_; }
    void SetTicklerPosition(std::int32_t position) { ticklerPosition_ = position; }
    const std::string& Drive() const { return drive_; }
    // One letter, or empty.
    void SetDrive(std::string_view drive);
    bool IsScanned() const { return scanned_ != 0; }
    void SetScanned(bool scanned) { scanned_ = scanned ? 1 : 0; }

    // ---- files ---------------------------------------------------------------
    // The files list; nullptr while there is none.
    FileList* Files() const { return files_.get(); }
    // Puts a record before the first whose directory compares greater, or
    // whose directory is equal and whose name compares greater (ignoring
    // case); the list is made when missing.
    void InsertFileInOrder(store::FileRecord record);
    // Puts every record in as InsertFileInOrder would, one after the other.
    void InsertFilesInOrder(std::vector<store::FileRecord> records);
    // Releases the files list (collapsing the disk's bin). An open View Disk
    // dialog of the disk notices and reads the records again.
    void ReleaseFiles() override { files_.reset(); }

    // The repository dialog the view was opened from, or none: kept by
    // handle, so a dialog that has closed since is none.
    win::Window* OpenedFrom() const;
    void SetOpenedFrom(win::Window* window);
    void ClearOpenedFrom() override { openedFrom_ = win::NoWindow; }

    // The bitmap of the disk's entry: VOLBLACK3 ... VOLRED5, or VOLMOVER3 /
    // VOLMOVER5 while it is marked for moving.
    std::string_view BitmapName(bool moverMark) const;

    // Marks deleted every active file record below the repository of
    // `ownerLevel` (Library ... Disk) with that identifier, each position
    // going back to DWFPOS.DAT for reuse: deleting a repository starts with
    // its files.
    static void DeleteFileRecords(store::Level ownerLevel, std::int32_t ownerId);

protected:
    DiskNode();

private:
    std::int32_t libraryId_ = 0;
    std::int32_t boxId_ = 0;
    std::int32_t binId_ = 0;
    std::int32_t capacity_ = 0;
    std::int32_t freeSpace_ = 0;
    std::uint8_t sizeCode_ = store::disk_size::ThreeAndAHalfInch;
    std::string label_;
    std::int32_t correspondentPosition_ = 0;
    std::int32_t ticklerPosition_ = -1;
    std::string drive_;
    std::uint8_t scanned_ = 0;

    store::RecordCopy<store::VolRecord> copy_;
    std::unique_ptr<FileList> files_;
    win::WindowHandle openedFrom_ = win::NoWindow;
};

// Makes the tree's bins hold disk nodes (tree/disk_leaf.h): start-up calls
// it once, before any bin loads its disks.
void InstallDiskNodes();

}  // namespace disk
