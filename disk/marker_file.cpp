#include "disk/marker_file.h"

#include "disk/directory_walk.h"
#include "disk/disk_messages.h"
#include "platform/dos/dos.h"
#include "platform/win/resources.h"

namespace disk {

FoundFile MarkerRecord(const std::string& directory, const dos::DirectoryEntry& entry) {
    FoundFile found = FoundFileOf(directory, entry);
    found.name = MarkerFileName;
    found.comment = win::LoadString(message::MarkerComment);
    return found;
}

FoundFile UnwrittenMarkerRecord(const std::string& directory) {
    dos::DirectoryEntry entry;
    entry.attributes = dos::attribute::Archive;
    dos::FindState search;
    // The root has no entry of its own; a directory's is found by its path.
    if (directory.size() > 3 && dos::FindFirst(directory, dos::attribute::Directory, search) == dos::error::None) {
        entry.stamp = search.entry.stamp;
    }
    return MarkerRecord(directory, entry);
}

bool IsMarkerRecord(const store::FileRecord& record) {
    std::string_view name = record.name;
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name == "DWMARK.DAT";
}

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
