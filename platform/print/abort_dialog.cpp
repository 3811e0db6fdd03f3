#include "platform/print/abort_dialog.h"

#include "platform/print/print_messages.h"
#include "platform/win/resources.h"

namespace printing {

AbortDialog::AbortDialog(win::Window* parent, std::string title, std::string printer)
    : Dialog(parent, "DWABORTDIALOG"), title_(std::move(title)), printer_(std::move(printer)) {}

void AbortDialog::SetupWindow() {
    SetItemText(TitleText, title_);
    SetItemText(PrinterText, printer_);
}

void AbortDialog::ShowPage(int page) {
    std::string text = win::LoadString(message::PageFormat);
    if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(page));
    SetItemText(PageText, text);
}

void AbortDialog::Cancel() {
    aborted_ = true;
    EndDialog(win::IdCancel);
}

}  // namespace printing
