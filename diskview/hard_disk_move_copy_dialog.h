#pragma once
// "Hard Disk Move/Copy" (VVDHDMCDLG): the View Disk dialog in mode 2, run
// modally by Move or Copy of a View Disk dialog with "Hard Disk  Move/Copy"
// checked. The user names a source path on the hard disk, scans it (Scan
// HD), selects files or directories there and OK moves or copies them into
// the chosen directory of the floppy shown by the opener.
//
//   1965 source path (79 characters), 1976 MD, 1977 RD, 181 the files found,
//   1 OK (enabled once Scan HD has run), 183 Scan HD, 2 Cancel
//
// The files found are HardDiskFileEntry objects: file records in memory
// only, whose directories carry their drive letters ("C:\SRC").

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "disk/unread_report.h"
#include "platform/dos/link_zone.h"
#include "diskview/view_disk_dialog.h"
#include "store/file_record.h"

namespace diskview {

using HardDiskFileEntry = store::FileRecord;

namespace control {
inline constexpr win::ControlId SourcePath = 1965;
inline constexpr win::ControlId ScanHardDisk = 183;
}  // namespace control

class HardDiskMoveCopyDlg : public ViewDiskDlg {
public:
    // `destinationDirectory` is the floppy's directory ("A:\LETTERS").
    HardDiskMoveCopyDlg(win::Window* parent, disk::DiskNode& floppy, std::string destinationDirectory,
                        ViewDiskDlg& opener);

protected:
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;
    void Cancel() override;

private:
    void ScanHardDisk();
    // Walks the source path; false when a directory could not be made current.
    // Lists the files below `sourcePath`; a subdirectory whose path would be
    // longer than DOS allows joins `tooDeep` instead.
    bool WalkSource(const std::string& sourcePath, std::vector<disk::UnreadPlace>& tooDeep);
    bool TransferFromHardDisk();
    void ReturnToOpener();

    std::string destinationDirectory_;
    ViewDiskDlg& opener_;
    std::deque<HardDiskFileEntry> entries_;
    std::unique_ptr<dos::NoLinksBelow> sourceZone_;
};

}  // namespace diskview
