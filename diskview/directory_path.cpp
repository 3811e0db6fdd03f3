#include "diskview/directory_path.h"

#include <string>

#include "diskview/transfer_paths.h"
#include "platform/dos/dos.h"

namespace diskview {

bool CanMakeCurrent(std::string_view directory) {
    std::string path(directory);
    // "B:\DEST\" names the same directory as "B:\DEST"; the root keeps its backslash.
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    if (dos::ChangeDirectory(path) != dos::error::None) return false;
    // A floppy's current directory left inside it would keep an emptied
    // directory from being removed by the next rescan.
    if (path.size() > 3 && path[1] == ':') dos::ChangeDirectory(path.substr(0, 3));
    return true;
}

void MakeDirectoryPath(std::string_view fullDirectory, std::size_t existing) {
    std::size_t next = existing;
    for (;;) {
        next = fullDirectory.find('\\', next + 1);
        const std::string_view prefix = fullDirectory.substr(0, next);
        if (prefix.size() > 3 && !CanMakeCurrent(prefix)) dos::MakeDirectory(prefix);
        if (next == std::string_view::npos || next + 1 >= fullDirectory.size()) break;
    }
    ReturnToStartDirectory();
}

}  // namespace diskview
