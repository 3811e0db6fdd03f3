#include "disk/marker_file.h"

#include "disk/directory_walk.h"
#include "platform/dos/dos.h"

namespace disk {

std::optional<dos::DirectoryEntry> CreateMarkerFile(const std::string& directory, dos::DosError* error) {
    dos::DosError ignored = dos::error::None;
    dos::DosError& result = error ? *error : ignored;
    const std::string path = JoinPath(directory, MarkerFileName);
    dos::FileHandle handle = 0;
    if ((result = dos::Create(path, 0, handle)) != dos::error::None) return std::nullopt;
    if ((result = dos::Close(handle)) != dos::error::None) return std::nullopt;
    dos::FindState search;
    if ((result = dos::FindFirst(path, 0, search)) != dos::error::None) return std::nullopt;
    return search.entry;
}

}  // namespace disk
