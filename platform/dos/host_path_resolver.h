#pragma once
// Finds the host file behind a DOS path on a host drive, one component at a
// time and without regard to case: each DOS name is looked up among the names
// its host directory shows (HostNameTable), so aliases resolve back to their
// host names. A DOS component never holds "/" or NUL, so a path always stays
// below the drive's host directory except where the host itself has a
// symbolic link, which is followed as the host follows it.

#include <string>
#include <string_view>
#include <vector>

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

// The host path of an existing entry. error::FileNotFound when the last
// component is missing, error::PathNotFound when a directory on the way is.
DosError ResolveHostPath(const std::string& hostRoot, std::string_view drivePath, std::string& hostPath);

// Where a new entry of `drivePath` goes: the host directory of its parent
// (which must exist) and, when an entry of that DOS name already exists, its
// host name (else "", and the entry is made under the host spelling of the
// DOS name).
struct HostPlace {
    std::string hostDirectory;
    std::string existingHostName;
    std::string dosName;

    std::string HostPath() const;
};
DosError ResolveHostPlace(const std::string& hostRoot, std::string_view drivePath, HostPlace& place);

}  // namespace dos
