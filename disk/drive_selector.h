#pragma once
// The drive selectors of the disk dialogs (New Disk, View Disk, Destination
// Disk): drop-down lists holding exactly the removable drives of the
// RemovableDriveMap, one letter an entry.

#include <string>
#include <string_view>

#include "platform/win/combo_box.h"

namespace disk {

// Empties the list and adds the letter of every removable drive of `map`
// (26 characters, '#' where there is none), in order from A. When the map
// has A, that first entry is selected at once.
void FillDriveSelector(win::ComboBox& selector, std::string_view map);
// The same from the map taken at start-up.
void FillDriveSelector(win::ComboBox& selector);

// Selects the entry of the drive named by the first character of
// `driveText`; false (the selection unchanged) when the list has none.
bool SelectDriveEntry(win::ComboBox& selector, std::string_view driveText);

// The letter of the selected entry, or 0 when nothing is selected.
char SelectedDrive(const win::ComboBox& selector);

}  // namespace disk
