#pragma once
// Reads the names of a host directory into a HostNameTable.
//
// Tables of directories that have not changed for a while are kept, so that
// walking a deep path does not list the same directory again and again; a
// directory changed in the last seconds is read afresh at every call, since
// host time stamps are too coarse to tell two changes within one tick apart.
//
// Each new table of a directory is built from its table before, so the DOS
// names stay with their host files for the rest of the run (host_name_table.h).
// The tables of the directories listed last are remembered: at most
// MaxRememberedDirectories of them and MaxRememberedNames names in all, the
// directory listed longest ago forgotten first. A directory that another took
// the place of (a new device or inode at the path) starts afresh.

#include <memory>
#include <string>

#include "platform/dos/dos_types.h"
#include "platform/dos/host_name_table.h"

namespace dos {

// At most this many entries of one directory are shown.
inline constexpr std::size_t MaxHostDirectoryEntries = 65536;
inline constexpr std::size_t MaxRememberedDirectories = 1024;
inline constexpr std::size_t MaxRememberedNames = 1 << 18;

// The table of `hostDirectory`, or nullptr with error::PathNotFound (no such
// directory), error::AccessDenied (not readable) and the like.
std::shared_ptr<const HostNameTable> ReadHostDirectory(const std::string& hostDirectory, DosError& error);

}  // namespace dos
