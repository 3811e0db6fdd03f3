#pragma once
// The floppies a file operation works on, watched from file to file while
// its boxes let the user change them: one taken out and replaced by another
// is neither read, written nor deleted from, nor recorded as the disk. A
// floppy put back, or one with the recorded label, may go on.

#include <string>
#include <vector>

#include "disk/disk_node.h"
#include "disk/medium_watch.h"
#include "platform/win/window.h"

namespace diskview {

class FloppyGuard {
public:
    // Watches the floppy of `disk` in the drive of `driveText` ("A"; nothing for "").
    void Watch(const disk::DiskNode& disk, const std::string& driveText);

    // True while every watched floppy is in place; a changed one is checked
    // for its label, which shows the box when it is another disk.
    bool StillInPlace(const win::Window& owner);

private:
    struct Floppy {
        const disk::DiskNode* disk;
        std::string drive;
        disk::MediumWatch watch;
    };
    std::vector<Floppy> floppies_;
};

}  // namespace diskview
