#pragma once
// VolLabelSetupDlg (template VOLLABELSETUPDLG, caption "Set Up Disk Labels"):
// the label stock, the contents, the names on each label and the file mask.
// Its choices go to the working settings, and with "Save Setup?" to the saved
// ones too. A file mask is needed (and completed: LETTER gives LETTER.*) when
// the contents are the files that match it.

#include "platform/win/dialog.h"
#include "print/file_mask.h"

namespace print {

namespace label_setup {
inline constexpr win::ControlId Size1x4 = 101;      // 1.25x4.75, one across
inline constexpr win::ControlId Size2x4 = 102;      // 1.5x4.0, two across
inline constexpr win::ControlId SaveSetup = 104;
inline constexpr win::ControlId UserNote = 105;
inline constexpr win::ControlId Programs = 107;
inline constexpr win::ControlId SizeSquare = 110;   // 2.75x2.75, one across
inline constexpr win::ControlId FileMask = 112;
inline constexpr win::ControlId AllFiles = 113;
inline constexpr win::ControlId SizeSquare3 = 125;  // 2.75x2.75, three across
inline constexpr win::ControlId LinesOnly = 9;
inline constexpr win::ControlId MaskEdit = 137;
inline constexpr win::ControlId LibraryName = 64;
inline constexpr win::ControlId BoxName = 32;
inline constexpr win::ControlId BinName = 16;
inline constexpr win::ControlId DiskName = 8;
inline constexpr std::size_t MaskLimit = MaxFileMaskLength;
}  // namespace label_setup

class VolLabelSetupDlg : public win::Dialog {
public:
    explicit VolLabelSetupDlg(win::Window* parent);

protected:
    void SetupWindow() override;
    void Ok() override;
};

// Main-window command 6, Define Disk Labels.
void RunDiskLabelSetup(win::Window* mainWindow);

}  // namespace print
