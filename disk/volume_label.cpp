#include "disk/volume_label.h"

#include "platform/dos/dos.h"

namespace disk {

std::string LabelFromVolumeEntry(std::string_view searchName) {
    constexpr std::size_t NameLength = 8;
    if (searchName.size() <= NameLength) return std::string(searchName);
    std::string label(searchName.substr(0, NameLength));
    label += searchName.substr(NameLength + 1, MaxLabelLength - NameLength);
    return label;
}

std::string ReadVolumeLabel(char driveLetter) {
    dos::FindState search;
    const std::string pattern = std::string(1, driveLetter) + ":\\*.*";
    if (dos::FindFirst(pattern, dos::attribute::VolumeLabel, search) != dos::error::None) return {};
    return LabelFromVolumeEntry(search.entry.name);
}

}  // namespace disk
