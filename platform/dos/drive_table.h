#pragma once
// The drive letters and what stands behind each, read from a `dosdevices`
// folder of symbolic links named "a:", "b:", "c:" ...:
//   a link to a directory                 -> a fixed (hard) drive
//   a link to an image file or a device   -> a removable drive with that medium
//   a link whose target is missing        -> a removable drive with no disk
//   a link to anything else (a pipe ...)  -> a removable drive with an unknown medium
//   no entry                              -> no drive
// A relative link target is taken from the folder. An empty drive's link
// normally points to EmptyDriveTarget, a path that can never exist; any other
// missing target means the same.
//
// The folder is $DISKWRIGHT_DOSDEVICES, else $XDG_CONFIG_HOME/diskwright/dosdevices
// (~/.config when unset). When it does not exist, first use makes it with
// "a:" and "b:" empty, "c:" the home directory and "z:" the root.

#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_types.h"

namespace dos {

class DriveBackend;

// Where an empty drive's link points: below a character device, so it never exists.
inline constexpr const char* EmptyDriveTarget = "/dev/null/no-disk";

// What one entry of the folder says.
enum class DriveEntry { None, HostDirectory, Medium, NoDisk, UnknownMedium };

class DriveTable {
public:
    // The process-wide table (created on first use from the environment).
    static DriveTable& Instance();
    // Points the process-wide table at another dosdevices folder (tests). The
    // folder is used as it is, without default entries. An empty name goes
    // back to the environment's folder at the next use.
    static void UseFolder(const std::string& dosdevicesFolder);
    // The folder the environment names.
    static std::string DefaultFolder();

    const std::string& Folder() const { return folder_; }

    // The backend of a drive, or nullptr when the drive does not exist.
    // The entry is read again at every call, so a re-pointed link takes
    // effect at the next DOS call; the backend of an unchanged entry is the
    // same object from call to call, so what it caches survives. One image
    // file or device behind several entries (or links) has one backend, so a
    // file open through one drive letter is open for all of them.
    DriveBackend* Backend(char driveLetter);
    // The same, shared, for callers that keep it (open files, searches).
    std::shared_ptr<DriveBackend> SharedBackend(char driveLetter);
    DriveType Type(char driveLetter);
    DriveEntry Entry(char driveLetter) const;

    // What the entry points to, made absolute ("" when there is no entry).
    std::string Target(char driveLetter) const;
    // The host directory of a fixed drive ("" for any other drive).
    std::string HostDirectory(char driveLetter) const;
    // The letters of all fixed drives, in order.
    std::vector<char> FixedDrives() const;

    // Re-points a removable drive's entry at a medium (an existing image file
    // or block device), or leaves it empty (Eject). The link is replaced in
    // one step. Returns false when that cannot be done: no such drive, a
    // fixed drive, or no such medium.
    bool Insert(char driveLetter, const std::string& hostMediumPath);
    bool Eject(char driveLetter);

    // Shows a medium (an existing image file) in a drive for this process
    // only and for reading only: until EndReadOnlyMount, the drive is a
    // removable drive holding that medium whatever its entry says, every
    // write to it fails with error::WriteProtected, and the entry in the
    // folder is left as it is. A drive without an entry may be used. False
    // for a fixed drive or a missing medium.
    bool MountReadOnly(char driveLetter, const std::string& hostMediumPath);
    void EndReadOnlyMount(char driveLetter);

private:
    explicit DriveTable(std::string folder);
    std::string EntryPath(char driveLetter) const;
    bool Repoint(char driveLetter, const std::string& target);

    std::string folder_;
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

}  // namespace dos
