#pragma once
// "Destination Disk" (VVDMCDLG): the View Disk dialog in mode 1, run
// modally at the drop of a move or copy for the disk dropped on. The user
// selects one directory line of that disk and a drive; OK writes the
// directory on that drive ("B:\LETTERS") into the caller's buffer and sets
// the source's destination-chosen flag, Cancel clears it.
//
// When the chosen drive is the source's, the source is marked single-drive
// and nothing is asked; otherwise the user is asked to mount the
// destination, which is then checked.

#include <string>

#include "diskview/view_disk_dialog.h"

namespace diskview {

inline constexpr std::uint32_t DestinationDiskHelpContext = 25;

class DestinationDiskDlg : public ViewDiskDlg {
public:
    DestinationDiskDlg(win::Window* parent, disk::DiskNode& destination, ViewDiskDlg& source,
                       std::string& destinationPath);

protected:
    void SetupWindow() override;
    void Ok() override;
    void Cancel() override;

private:
    ViewDiskDlg& source_;
    std::string& destinationPath_;
};

}  // namespace diskview
