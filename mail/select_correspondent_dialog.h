#pragma once
// SelCorDlg (SELCORDLG, "Select Correspondent(s)"): every correspondent as
// its display line in a sorted list with multiple selection. OK edits each
// selected one in turn (EditCorDlg), Delete deletes the selected ones at
// once, Print lists them through the Print Options dialog; after a Print, OK
// only closes.

#include <cstdint>

#include "mail/correspondent_list.h"
#include "platform/win/dialog.h"

namespace mail {

namespace select_correspondent {
inline constexpr win::ControlId Lines = 131;
inline constexpr win::ControlId DeleteButton = 999;
inline constexpr win::ControlId PrintButton = 615;
}  // namespace select_correspondent

class SelCorDlg : public win::Dialog {
public:
    enum class Mode : std::uint8_t { AfterPrint = 0, Edit = 1 };

    explicit SelCorDlg(win::Window* parent);

protected:
    // On an empty DWCOR.DAT: 94 and the dialog ends at once.
    void SetupWindow() override;
    void Command(win::CommandId id, win::Notification notification) override;
    void Ok() override;

private:
    void Delete();
    void Print();
    Correspondent* LineCorrespondent(int line);

    Mode mode_ = Mode::Edit;
};

}  // namespace mail
