#include "print/mail_label_dialogs.h"

#include "print/mail_label_stock.h"
#include "shared/help_context.h"
#include "store/settings.h"

namespace print {
namespace {

constexpr std::uint32_t MailLabelSetupHelpContext = 56;
constexpr std::uint32_t EditMailLabelHelpContext = 13;

namespace setup {
constexpr win::ControlId SizeButtons[] = {101, 121, 116, 117, 120};
constexpr win::ControlId FormatButtons[] = {111, 112, 113, 114};
constexpr win::ControlId CountryLine = 115;
constexpr win::ControlId KeepLabels = 102;
constexpr win::ControlId SaveSetup = 104;
}  // namespace setup

namespace edit {
constexpr win::ControlId FirstLine = 101;
constexpr win::ControlId FirstFlag = 106;
constexpr std::size_t LineLimit = 99;
}  // namespace edit

template <std::size_t N>
win::ControlId ShownButton(const win::ControlId (&buttons)[N], std::int16_t saved, win::ControlId otherwise) {
    for (win::ControlId id : buttons)
        if (id == saved && id != otherwise) return id;
    return otherwise;
}

}  // namespace

MailLabelSetupDlg::MailLabelSetupDlg(win::Window* parent) : Dialog(parent, "MAILLABELSETUPDLG") {
    shared::SetHelpContext(parent ? parent->Handle() : win::NoWindow, MailLabelSetupHelpContext);
}

void MailLabelSetupDlg::SetupWindow() {
    const store::SettingsRecord& saved = store::StoredSettings();
    const win::ControlId size = ShownButton(setup::SizeButtons, saved.mailLabelSize, 120);
    for (win::ControlId id : setup::SizeButtons) CheckDlgButton(id, id == size);
    const win::ControlId format = ShownButton(setup::FormatButtons, saved.mailFormat, 111);
    for (win::ControlId id : setup::FormatButtons) CheckDlgButton(id, id == format);
    CheckDlgButton(setup::CountryLine, saved.countryLine != 0);
    CheckDlgButton(setup::KeepLabels, saved.keepMailLabels != 0);
}

void MailLabelSetupDlg::Ok() {
    const bool save = IsDlgButtonChecked(setup::SaveSetup);
    store::UserSettings& working = store::WorkingSettings();
    store::SettingsRecord& saved = store::StoredSettings();
    auto take = [&](auto store::UserSettings::*field, auto value) {
        working.*field = value;
        if (save) saved.*field = value;
    };
    for (win::ControlId id : setup::SizeButtons) {
        if (!IsDlgButtonChecked(id)) continue;
        take(&store::UserSettings::mailLabelSize, std::int16_t(id));
        take(&store::UserSettings::mailAcross, FindMailLabelStock(std::int16_t(id))->acrossCode);
        break;
    }
    for (win::ControlId id : setup::FormatButtons) {
        if (!IsDlgButtonChecked(id)) continue;
        take(&store::UserSettings::mailFormat, std::int16_t(id));
        break;
    }
    take(&store::UserSettings::countryLine, std::uint8_t(IsDlgButtonChecked(setup::CountryLine) ? 1 : 0));
    take(&store::UserSettings::keepMailLabels, std::uint8_t(IsDlgButtonChecked(setup::KeepLabels) ? 1 : 0));
    // A saved set-up reaches DW.INI now, whatever the end of the run.
    if (save) store::SaveSettings();
    EndDialog(win::IdOk);
}

EditMailLabelDlg::EditMailLabelDlg(win::Window* parent, int tooWideFlags, MailLabelLines& lines)
    : Dialog(parent, "EDITMAILLABELDLG"), flags_(tooWideFlags), lines_(lines) {
    shared::SetHelpContext(parent ? parent->Handle() : win::NoWindow, EditMailLabelHelpContext);
}

void EditMailLabelDlg::SetupWindow() {
    for (int line = 0; line < 5; ++line) {
        CheckDlgButton(win::ControlId(edit::FirstFlag + line), (flags_ & (1 << line)) != 0);
        SetItemText(win::ControlId(edit::FirstLine + line), lines_[std::size_t(line)]);
    }
}

void EditMailLabelDlg::Ok() {
    for (int line = 0; line < 5; ++line)
        lines_[std::size_t(line)] = GetItemText(win::ControlId(edit::FirstLine + line), edit::LineLimit);
    EndDialog(win::IdOk);
}

void RunMailLabelSetup(win::Window* mainWindow) {
    MailLabelSetupDlg dialog(mainWindow);
    dialog.Execute();
}

}  // namespace print
