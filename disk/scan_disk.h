#pragma once
// ScanDisk: a new disk made from the floppy in a drive, as the New Disk
// dialog records it.
//
// The disk takes its place below the bin (the bin's library and box
// identifiers and its own), its size, the drive's capacity and free space,
// the drive letter and the volume label. The floppy is checked first
// (CheckDiskInDrive without a disk). Then, by method:
//   Read    every file gets a file record, written at once; an empty
//           directory gets the marker file DWMARK.DAT and its record
//   Erase   every file is deleted and every directory removed, deepest
//           first (a directory found empty gets the marker all the same,
//           and its removal then fails and is reported)
//   No Scan only the label is read; the disk counts as not scanned
// and the disk record is written to DWVOL.DAT. After a cancel the disk is not
// made, and the file records written before it are deleted again (their
// places go to DWFPOS.DAT), so that no later disk inherits them. The scan
// fails the same way when a file record cannot be written ("Unable to write
// to DWFile.Dat.", once) or when the floppy is taken out or replaced before
// it ends ("The disk was taken out or changed while it was being read.
// Nothing has been recorded."). A directory or entry that cannot be read is
// left out and the scan goes on; the disk is then recorded with a warning
// that names each such place with its DOS error.

#include <cstdint>
#include <memory>
#include <string>

#include "disk/scan_options.h"
#include "platform/win/dialog.h"
#include "tree/repository_node.h"

namespace disk {

class DiskNode;

struct ScanRequest {
    std::string name;
    std::string comment;
    std::string drive;  // the drive letter ("A")
    std::uint8_t size = 3;  // 3 for 3.5-inch, 5 for 5.25-inch
    ScanMethod method = ScanMethod::Read;
    std::uint8_t colour = 0;  // 0 Black ... 4 Red; another value counts as Black
    std::uint8_t attributeOptions = 0;
    bool commentFiles = false;
};

// The new disk, or nullptr when it could not be made: "Unable to create new
// disk!" when memory is low or DWVOL.DAT has no place, a failed check (its
// own boxes), or a cancel at a file ("This process has been canceled at your
// request."). `owner` is the New Disk dialog, which receives the per-file
// dialogs' choices in `resultCode`. The node's parent is the bin; the caller
// puts it into the bin's children.
std::unique_ptr<DiskNode> ScanDisk(const ScanRequest& request, tree::RepositoryNode& bin, win::Dialog& owner,
                                   std::uint8_t& resultCode);

}  // namespace disk
