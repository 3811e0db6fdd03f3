#pragma once
// Finds the host file behind a DOS path on a host drive, one component at a
// time and without regard to case: each DOS name is looked up among the names
// its host directory shows (HostNameTable), so aliases resolve back to their
// host names. A DOS component never holds "/" or NUL, so a path always stays
// below the drive's host directory.
//
// Each directory on the way is opened in turn, relative to the one before
// (openat), and the call then works relative to the handle of the last one,
// so a directory renamed or swapped between two steps of one call is never
// taken for another. A symbolic link is followed as the host follows it,
// except below a folder where a job works (link_zone.h): there a link, to a
// directory or a file, is refused as a missing path.

#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "platform/dos/dos_types.h"

namespace dos {

// `directory` + "/" + `name`, without doubling the slash after "/".
std::string JoinHostPath(const std::string& directory, const std::string& name);

// An existing host path as the drives show it: its directories resolved to
// their real places, and a file's own name kept even where it is a symbolic
// link, so the program /usr/bin/vim stays VIM rather than becoming the
// alias of vim.basic that the link leads to. A directory is resolved whole.
// "" when the path does not exist.
std::string ShownHostPath(const std::string& path);

// The components of a normalised drive path ("\A\B.TXT" gives "A", "B.TXT").
std::vector<std::string_view> SplitDrivePath(std::string_view drivePath);

// An open host directory of a walk: its handle, its host path and whether
// links below it are refused. Owns the handle.
class HostDirectoryHandle {
public:
    HostDirectoryHandle() = default;
    // Takes over `descriptor`, a directory opened at `hostPath`.
    HostDirectoryHandle(int descriptor, std::string hostPath, bool refusesLinks, dev_t device, ino_t inode);
    ~HostDirectoryHandle();
    HostDirectoryHandle(HostDirectoryHandle&& other) noexcept;
    HostDirectoryHandle& operator=(HostDirectoryHandle&& other) noexcept;
    HostDirectoryHandle(const HostDirectoryHandle&) = delete;
    HostDirectoryHandle& operator=(const HostDirectoryHandle&) = delete;

    int Descriptor() const { return descriptor_; }
    const std::string& HostPath() const { return hostPath_; }
    // Whether the entry `hostName` may not be a link: below a job's folder,
    // or the job's folder itself.
    bool RefusesLinksFor(const std::string& hostName) const;
    // The flag for fstatat of an entry: no link followed where links are refused.
    int StatFlags(const std::string& hostName) const;
    // The flag for openat of an entry: O_NOFOLLOW where links are refused.
    int OpenFlags(const std::string& hostName) const;
    // Whether the entry `hostName`, whose stat is `info`, is a job's folder
    // that was swapped for another since the job began.
    bool IsSwappedZone(const std::string& hostName, const struct stat& info) const;

private:
    int descriptor_ = -1;
    std::string hostPath_;
    bool refusesLinks_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Opens the directory `drivePath` names ("\" for the root).
// error::PathNotFound when it is missing or not a directory (a link where
// links are refused included), error::AccessDenied when it may not be entered.
DosError OpenHostDirectory(const std::string& hostRoot, std::string_view drivePath, HostDirectoryHandle& directory);

// Where an entry of `drivePath` is or goes: its opened parent directory
// (which must exist) and, when an entry of that DOS name exists, its host
// name (else "", and a new entry is made under the host spelling of the
// DOS name).
struct HostPlace {
    HostDirectoryHandle parent;
    std::string existingHostName;
    std::string dosName;

    // The host name the entry has or gets in its parent.
    std::string HostName() const;
    std::string HostPath() const;
};
DosError ResolveHostPlace(const std::string& hostRoot, std::string_view drivePath, HostPlace& place);

// The place of an existing entry. error::FileNotFound when the last
// component is missing, error::PathNotFound when a directory on the way is.
DosError ResolveExistingPlace(const std::string& hostRoot, std::string_view drivePath, HostPlace& place);

}  // namespace dos
