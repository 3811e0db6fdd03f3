#include "diskview/floppy_guard.h"

#include "disk/disk_check.h"

namespace diskview {

void FloppyGuard::Watch(const disk::DiskNode& disk, const std::string& driveText) {
    if (!driveText.empty()) floppies_.push_back({&disk, driveText, disk::MediumWatch(driveText.front())});
}

bool FloppyGuard::StillInPlace(const win::Window& owner) {
    for (Floppy& floppy : floppies_) {
        // The loop's boxes let the user change the floppy in the meantime.
        if (floppy.watch.StillSameAfterPrompt()) continue;
        if (!disk::CheckDiskInDrive(floppy.disk, floppy.drive, &owner)) return false;
        floppy.watch = disk::MediumWatch(floppy.drive.front());
    }
    return true;
}

}  // namespace diskview
