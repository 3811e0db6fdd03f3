#include "diskview/floppy_guard.h"

#include "disk/disk_check.h"

namespace diskview {

void FloppyGuard::Watch(const disk::DiskNode& disk, const std::string& driveText) {
    if (!driveText.empty()) floppies_.push_back({&disk, driveText, disk::MediumWatch(driveText.front())});
}

bool FloppyGuard::StillInPlace(const win::Window& owner) {
    for (Floppy& floppy : floppies_) {
        if (floppy.watch.StillSame()) continue;
        if (!disk::CheckDiskInDrive(floppy.disk, floppy.drive, &owner)) return false;
        floppy.watch = disk::MediumWatch(floppy.drive.front());
    }
    return true;
}

}  // namespace diskview
