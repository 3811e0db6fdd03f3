#include "print/disk_label_setup_dialog.h"

#include "print/error_box.h"
#include "print/file_mask.h"
#include "print/print_messages.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "store/settings.h"

namespace print {
namespace {

using namespace label_setup;

constexpr std::uint32_t LabelSetupHelpContext = 16;
constexpr win::ControlId ContentButtons[] = {Programs, UserNote, FileMask, AllFiles, LinesOnly};
constexpr win::ControlId NameBoxes[] = {LibraryName, BoxName, BinName, DiskName};

}  // namespace

VolLabelSetupDlg::VolLabelSetupDlg(win::Window* parent) : Dialog(parent, "VOLLABELSETUPDLG") {}

void VolLabelSetupDlg::SetupWindow() {
    shared::SetHelpContext(Handle(), LabelSetupHelpContext);
    const store::UserSettings& working = store::WorkingSettings();
    const int size = working.diskLabelSize;
    const win::ControlId sizeButton = (size == Size2x4 || size == SizeSquare || size == SizeSquare3)
                                          ? win::ControlId(size)
                                          : Size1x4;
    for (win::ControlId id : {Size1x4, SizeSquare, SizeSquare3, Size2x4}) CheckDlgButton(id, id == sizeButton);
    for (win::ControlId id : ContentButtons) CheckDlgButton(id, id == working.diskLabelContents);
    for (win::ControlId id : NameBoxes) CheckDlgButton(id, (working.diskLabelNames & id) != 0);
    const std::string& mask = working.fileMask.empty() ? store::StoredSettings().fileMask : working.fileMask;
    SetItemText(MaskEdit, mask);
    Edit(MaskEdit).LimitText(MaskLimit);
    shared::DialogPlacement(*this);
}

void VolLabelSetupDlg::Ok() {
    const bool save = IsDlgButtonChecked(SaveSetup);
    store::UserSettings& working = store::WorkingSettings();
    store::SettingsRecord& saved = store::StoredSettings();

    // The first of 101, 102, 110 checked, else the three-across stock.
    std::int16_t size = SizeSquare3;
    std::int16_t across = 108;
    for (const auto& [button, acrossCode] : {std::pair{Size1x4, 106}, {Size2x4, 107}, {SizeSquare, 106}}) {
        if (IsDlgButtonChecked(button)) {
            size = std::int16_t(button);
            across = std::int16_t(acrossCode);
            break;
        }
    }
    working.diskLabelSize = size;
    working.diskAcross = across;
    if (save) {
        saved.diskLabelSize = size;
        saved.diskAcross = across;
    }
    working.diskLabelContents = 0;
    for (win::ControlId id : ContentButtons) {
        if (IsDlgButtonChecked(id)) {
            working.diskLabelContents = std::int16_t(id);
            break;
        }
    }
    std::int16_t names = 0;
    for (win::ControlId id : NameBoxes)
        if (IsDlgButtonChecked(id)) names = std::int16_t(names | id);
    working.diskLabelNames = names;

    if (working.diskLabelContents == FileMask) {
        const std::string typed = GetItemText(MaskEdit, MaskLimit);
        working.fileMask = typed;
        if (typed.empty()) {
            ShowErrorBox(this, message::EmptyFileMask, win::BoxIcon::Stop);
            return;
        }
        if (typed.find('.') == std::string::npos && typed.size() > 8) {
            ShowErrorBox(this, message::BadFileMask, win::BoxIcon::Stop);
            return;
        }
        working.fileMask = CompleteFileMask(typed);
        if (save) saved.fileMask = working.fileMask;
    }
    if (save) {
        saved.diskLabelContents = working.diskLabelContents;
        saved.diskLabelNames = working.diskLabelNames;
        // A saved set-up reaches DW.INI now, whatever the end of the run.
        store::SaveSettings();
    }
    EndDialog(win::IdOk);
}

void RunDiskLabelSetup(win::Window* mainWindow) {
    VolLabelSetupDlg dialog(mainWindow);
    dialog.Execute();
}

}  // namespace print
