#pragma once
// The abort dialog (template DWABORTDIALOG, caption "Printing"): shown
// modelessly while a job prints, naming the printout, the printer and the
// page; its Cancel button asks the printer object to stop after the page it
// prints.

#include <string>

#include "platform/win/dialog.h"

namespace printing {

class AbortDialog : public win::Dialog {
public:
    AbortDialog(win::Window* parent, std::string title, std::string printer);

    static constexpr win::ControlId TitleText = 101;
    static constexpr win::ControlId PrinterText = 102;
    static constexpr win::ControlId PageText = 103;

    // True once the user pressed Cancel (the dialog has then ended).
    bool UserAborted() const { return aborted_; }
    void ShowPage(int page);

protected:
    void SetupWindow() override;
    void Cancel() override;

private:
    std::string title_;
    std::string printer_;
    bool aborted_ = false;
};

}  // namespace printing
