#include "disk/new_disk_entry.h"

#include "store/settings.h"

namespace disk {

NewDiskEntry NewDiskEntry::FromSettings() {
    const store::UserSettings& settings = store::WorkingSettings();
    NewDiskEntry entry;
    entry.drive = settings.defaultDrive.empty() ? std::string("A") : settings.defaultDrive.substr(0, 1);
    if (settings.defaultDiskSize == new_disk_control::FiveAndAQuarter) {
        entry.sizeControl = new_disk_control::FiveAndAQuarter;
    }
    if (settings.diskColour >= new_disk_control::Black && settings.diskColour <= new_disk_control::Red) {
        entry.colourControl = std::uint16_t(settings.diskColour);
    }
    return entry;
}

}  // namespace disk
