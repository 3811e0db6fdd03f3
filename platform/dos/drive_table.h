#pragma once
// The drive letters and what stands behind each, read from a `dosdevices`
// folder of symbolic links named "a:", "b:", "c:" ...:
//   a link to a directory                 -> a fixed (hard) drive
//   a link to an image file or a device   -> a removable drive with that medium
//   a link whose target is missing        -> a removable drive with no disk
//   no entry                              -> no drive
// The folder is $DISKWRIGHT_DOSDEVICES, else $XDG_CONFIG_HOME/diskwright/dosdevices
// (~/.config when unset), made on first use with "a:" and "b:" empty, "c:" the
// home directory and "z:" the root.

#include <memory>
#include <optional>
#include <string>

#include "platform/dos/dos_types.h"

namespace dos {

class DriveBackend;

class DriveTable {
public:
    // The process-wide table (created on first use from the environment).
    static DriveTable& Instance();
    // Points the process-wide table at another dosdevices folder (tests).
    static void UseFolder(const std::string& dosdevicesFolder);

    const std::string& Folder() const { return folder_; }

    // The backend of a drive, or nullptr when the drive does not exist.
    // The entry is read again at every call, so a re-pointed link takes
    // effect at the next DOS call.
    DriveBackend* Backend(char driveLetter);
    DriveType Type(char driveLetter);

    // What the entry points to ("" when missing), for the drive bay.
    std::string Target(char driveLetter) const;
    // Re-points a removable drive's entry at a medium (image or device path),
    // or leaves it empty (Eject). Returns false when that cannot be done.
    bool Insert(char driveLetter, const std::string& hostMediumPath);
    bool Eject(char driveLetter);

private:
    explicit DriveTable(std::string folder);
    std::string folder_;
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

}  // namespace dos
