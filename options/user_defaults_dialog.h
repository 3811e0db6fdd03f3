#pragma once
// The user-defaults dialog "Set DW Default Values" (DWUSERDEFAULTSDLG): the
// default drive and disk size, the default colours of new libraries, boxes,
// bins and disks, the switches "Clear Dialogs?", "Tickler?" and "Auto
// Backup?", the editor and the use of associated programs.
//
// Every run starts from the working copies of the settings. Ok changes the
// working copies, and the stored values as well when "Save Options?" is
// checked (they reach DW.INI at shutdown). Ok stops with the dialog still
// open when "Auto Backup?" is checked without "Save Options?" (message 909)
// or when the typed editor is not found and the user tries again (121); the
// values taken before such a stop stay in the working copies even if the
// dialog is then cancelled.
//
// An editor typed as a host path ("/usr/bin/gedit", which the upper-case
// field shows as "/USR/BIN/GEDIT") is kept as the DOS path under which the
// drives show that program ("Z:\USR\BIN\GEDIT"), and looked for there.

#include <array>

#include "platform/win/dialog.h"

namespace options {

namespace user_defaults {
inline constexpr win::ControlId Drive = 141;
inline constexpr win::ControlId DiskSizeThreeAndAHalf = 139;
inline constexpr win::ControlId DiskSizeFiveAndAQuarter = 140;
inline constexpr win::ControlId ClearDialogs = 150;
inline constexpr win::ControlId Tickler = 151;
inline constexpr win::ControlId AutoBackup = 153;
inline constexpr win::ControlId Editor = 119;
inline constexpr win::ControlId UseAssociation = 117;
inline constexpr win::ControlId SaveOptions = 160;

// The five buttons of each colour group, Black, Green, Blue, Yellow, Red.
using ColourButtons = std::array<win::ControlId, 5>;
inline constexpr ColourButtons LibraryColours = {112, 113, 114, 115, 116};
inline constexpr ColourButtons BoxColours = {120, 121, 122, 123, 124};
inline constexpr ColourButtons BinColours = {125, 126, 127, 128, 129};
inline constexpr ColourButtons DiskColours = {130, 131, 132, 134, 135};

// Settings store a colour as the id of the library group's button
// (112 Black ... 116 Red).
inline constexpr std::int16_t FirstColourValue = 112;

// The editor edit takes 80 characters; the setting keeps the first 79.
inline constexpr std::size_t EditorTypingLimit = 80;
inline constexpr std::size_t EditorPathLimit = 79;
}  // namespace user_defaults

class DWUserDefaultsDlg : public win::Dialog {
public:
    // Makes help context 28 the current one.
    explicit DWUserDefaultsDlg(win::Window* parent);

protected:
    void SetupWindow() override;
    void Ok() override;

private:
    void ShowColour(const user_defaults::ColourButtons& buttons, std::int16_t value);
    std::int16_t CheckedColour(const user_defaults::ColourButtons& buttons) const;
};

}  // namespace options
