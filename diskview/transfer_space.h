#pragma once
// The checks before a transfer touches any file.

namespace disk {
class DiskNode;
}

namespace diskview {

class ViewDiskDlg;

// Starts the LZ service and compares the total size of the dialog's
// selected files (cleared items count nothing) with the destination disk's
// recorded free space. No memory: "Unable to allocate memory for the
// move/copy process." (caption "Error"); too little space: "There is
// inadequate space on the drive to move/copy the selected files." (caption
// "Warning!"); both with the stop icon after a beep and the arrow cursor.
bool CheckTransferSpace(const disk::DiskNode& destination, ViewDiskDlg& dialog);

}  // namespace diskview
