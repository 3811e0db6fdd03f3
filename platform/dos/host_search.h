#pragma once
// Directory searches on a host drive. The entries of the directory are taken
// when the search starts, in the order of their DOS names, "." and ".."
// first in a subdirectory as DOS shows them. Host entries that are neither
// regular files nor directories (devices, pipes, sockets, dangling links) are
// not shown, nor links where links are refused (link_zone.h).

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/drive_backend.h"
#include "platform/dos/host_path_resolver.h"

namespace dos {

// Searches the opened `directory` (a DOS directory of the drive) for names
// matching `namePattern` under the DOS mask rules.
DosError StartHostSearch(const HostDirectoryHandle& directory, bool isRoot, std::string_view namePattern,
                         std::uint8_t attributeMask, std::unique_ptr<BackendSearch>& search);

// The directory entry DOS shows for the entry `hostName` of `directory`, or
// false when the entry is not shown at all.
bool HostDirectoryEntry(const HostDirectoryHandle& directory, const std::string& hostName, std::string dosName,
                        DirectoryEntry& entry);

}  // namespace dos
