#include "shared/removable_drive_map.h"

#include "platform/dos/dos.h"

namespace shared {
namespace {

std::string& Map() {
    static std::string map(26, NotRemovable);
    return map;
}

}  // namespace

std::string BuildRemovableDriveMap() {
    std::string map(26, NotRemovable);
    for (int number = 0; number < 26; ++number) {
        const char letter = static_cast<char>('A' + number);
        if (dos::GetDriveType(letter) == dos::DriveType::Removable) map[static_cast<std::size_t>(number)] = letter;
    }
    return map;
}

const std::string& RemovableDriveMap() { return Map(); }

void SetRemovableDriveMap(std::string map) {
    map.resize(26, NotRemovable);
    Map() = std::move(map);
}

}  // namespace shared
