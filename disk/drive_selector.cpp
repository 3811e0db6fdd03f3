#include "disk/drive_selector.h"

#include <cctype>

#include "shared/removable_drive_map.h"

namespace disk {

void FillDriveSelector(win::ComboBox& selector, std::string_view map) {
    selector.ResetContent();
    for (std::size_t position = 0; position < map.size() && position < 26; ++position) {
        const char letter = map[position];
        if (letter == char('A' + position)) selector.AddString(std::string(1, letter));
    }
    if (!map.empty() && map[0] == 'A') selector.SetCurSel(0);
}

void FillDriveSelector(win::ComboBox& selector) { FillDriveSelector(selector, shared::RemovableDriveMap()); }

bool SelectDriveEntry(win::ComboBox& selector, std::string_view driveText) {
    if (driveText.empty()) return false;
    const std::string letter(1, char(std::toupper(static_cast<unsigned char>(driveText[0]))));
    const int index = selector.FindStringExact(-1, letter);
    if (index < 0) return false;
    selector.SetCurSel(index);
    return true;
}

char SelectedDrive(const win::ComboBox& selector) {
    const int index = selector.GetCurSel();
    if (index < 0) return 0;
    const auto text = selector.GetText(index);
    return text && !text->empty() ? (*text)[0] : 0;
}

}  // namespace disk
