#include "options/user_defaults_dialog.h"

#include <string>

#include "options/editor_search.h"
#include "options/options_messages.h"
#include "platform/dos/host_program_path.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "shared/main_window.h"
#include "shared/removable_drive_map.h"
#include "store/settings.h"

namespace options {
namespace {

using namespace user_defaults;

constexpr std::uint32_t UserDefaultsHelpContext = 28;
constexpr const char* DriveWhenNoneChosen = "A";

}  // namespace

DWUserDefaultsDlg::DWUserDefaultsDlg(win::Window* parent) : Dialog(parent, "DWUSERDEFAULTSDLG") {
    shared::SetHelpContext(parent ? parent->Handle() : win::NoWindow, UserDefaultsHelpContext);
}

void DWUserDefaultsDlg::SetupWindow() {
    const store::UserSettings& working = store::WorkingSettings();

    win::ComboBox& drives = Combo(Drive);
    const std::string& map = shared::RemovableDriveMap();
    for (char letter : map) {
        if (letter != shared::NotRemovable) drives.AddString(std::string(1, letter));
    }
    if (!map.empty() && map.front() == 'A') drives.SetCurSel(0);
    if (!working.defaultDrive.empty()) drives.SelectString(-1, working.defaultDrive);

    if (working.defaultDiskSize == DiskSizeThreeAndAHalf) CheckDlgButton(DiskSizeThreeAndAHalf, true);
    if (working.defaultDiskSize == DiskSizeFiveAndAQuarter) CheckDlgButton(DiskSizeFiveAndAQuarter, true);

    ShowColour(LibraryColours, working.libColour);
    ShowColour(BoxColours, working.boxColour);
    ShowColour(BinColours, working.binColour);
    ShowColour(DiskColours, working.diskColour);

    CheckDlgButton(ClearDialogs, working.clearDialogs != 0);
    CheckDlgButton(Tickler, working.ticklerOn != 0);
    CheckDlgButton(AutoBackup, working.autoBackup != 0);
    CheckDlgButton(SaveOptions, false);

    Edit(Editor).LimitText(EditorTypingLimit);
    if (!working.editorPath.empty()) Edit(Editor).SetText(working.editorPath);
    CheckDlgButton(UseAssociation, working.useAssociation != 0);

    shared::DialogPlacement(*this);
}

void DWUserDefaultsDlg::Ok() {
    store::UserSettings& working = store::WorkingSettings();
    store::UserSettings& stored = store::StoredSettings();
    const bool save = IsDlgButtonChecked(SaveOptions);
    // Each value goes to the working copy, and to the stored record when saving.
    auto take = [&](auto member, const auto& value) {
        working.*member = value;
        if (save) stored.*member = value;
    };

    const win::ComboBox& drives = Combo(Drive);
    const int chosen = drives.GetCurSel();
    take(&store::UserSettings::defaultDrive,
         chosen >= 0 ? drives.GetText(chosen).value_or(DriveWhenNoneChosen) : std::string(DriveWhenNoneChosen));

    take(&store::UserSettings::defaultDiskSize,
         std::int16_t(IsDlgButtonChecked(DiskSizeThreeAndAHalf) ? DiskSizeThreeAndAHalf : DiskSizeFiveAndAQuarter));

    take(&store::UserSettings::libColour, CheckedColour(LibraryColours));
    take(&store::UserSettings::boxColour, CheckedColour(BoxColours));
    take(&store::UserSettings::binColour, CheckedColour(BinColours));
    take(&store::UserSettings::diskColour, CheckedColour(DiskColours));

    take(&store::UserSettings::clearDialogs, std::uint8_t(IsDlgButtonChecked(ClearDialogs) ? 1 : 0));
    take(&store::UserSettings::ticklerOn, std::uint8_t(IsDlgButtonChecked(Tickler) ? 1 : 0));

    // Backing up at start-up is a stored setting: it makes no sense unsaved.
    const bool autoBackup = IsDlgButtonChecked(AutoBackup);
    take(&store::UserSettings::autoBackup, std::uint8_t(autoBackup ? 1 : 0));
    if (autoBackup && !save) {
        win::MessageBeep();
        win::MessageBox(this, win::LoadString(message::AutoBackupNeedsSave), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return;
    }

    win::EditControl& editor = Edit(Editor);
    if (editor.IsModified()) {
        std::string typed = editor.TextUpTo(EditorPathLimit);
        // A text beginning with "/" names a host program; it is kept as the
        // DOS path under which the drives show it (z: is the host's root).
        if (std::string shown; typed.starts_with('/') &&
                               dos::FindDosPathOfTypedHostPath(editor.TextUpTo(EditorTypingLimit), EditorPathLimit, shown))
            typed = shown;
        working.editorPath = typed;
        if (EditorProgramExists(typed)) {
            if (save) stored.editorPath = typed;
        } else {
            win::MessageBeep();
            const win::ButtonChoice choice = win::MessageBox(
                shared::TheMainWindow(), win::LoadString(message::EditorNotFound),
                win::LoadString(message::CaptionError), win::BoxButtons::YesNo, win::BoxIcon::Exclamation);
            if (choice == win::ButtonChoice::Yes) return;
        }
    }

    take(&store::UserSettings::useAssociation, std::uint8_t(IsDlgButtonChecked(UseAssociation) ? 1 : 0));
    // Saved options reach DW.INI now, not only at the end of the run, which
    // a crash or a lost display would never reach.
    if (save) store::SaveSettings();
    EndDialog(win::IdOk);
}

void DWUserDefaultsDlg::ShowColour(const ColourButtons& buttons, std::int16_t value) {
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        CheckDlgButton(buttons[index], value == FirstColourValue + std::int16_t(index));
    }
}

std::int16_t DWUserDefaultsDlg::CheckedColour(const ColourButtons& buttons) const {
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (IsDlgButtonChecked(buttons[index])) return std::int16_t(FirstColourValue + index);
    }
    return FirstColourValue;
}

}  // namespace options
