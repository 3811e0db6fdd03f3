#include "search/search_dialog.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "print/print_options.h"
#include "search/search_messages.h"
#include "shared/help_context.h"
#include "shared/main_window.h"

namespace search {

SearchDialog::SearchDialog(std::string templateName, std::uint32_t helpContext)
    : Dialog(shared::TheMainWindow(), std::move(templateName)) {
    const shared::MainWindow* mainWindow = shared::TheMainWindow();
    shared::SetHelpContext(mainWindow ? mainWindow->Handle() : win::NoWindow, helpContext);
}

SearchDialog::~SearchDialog() { EndWait(); }

void SearchDialog::ShowError(win::StringId text) {
    win::MessageBeep();
    win::MessageBox(this, win::LoadString(text), win::LoadString(message::CaptionError), win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
}

void SearchDialog::NothingFound() {
    win::MessageBeep();
    win::MessageBox(this, win::LoadString(message::NothingFound), win::LoadString(message::CaptionNotification),
                    win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    ReleaseLines();
    EndDialog(win::IdCancel);
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(true);
}

void SearchDialog::EndSearch() {
    ReleaseLines();
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(false);
    EndDialog(win::IdCancel);
}

void SearchDialog::PrintList(print::ListKind kind) {
    print::OpenPrintOptions(*this, kind);
    SetFocusItem(control::Found);
}

void SearchDialog::BeginWait() {
    if (waiting_) return;
    waiting_ = true;
    if (shared::MainWindow* mainWindow = shared::TheMainWindow())
        classCursorBefore_ = mainWindow->SetClassCursor(win::Cursor::Wait());
    cursorBefore_ = win::SetCursor(win::Cursor::Wait());
}

void SearchDialog::EndWait() {
    if (!waiting_) return;
    waiting_ = false;
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->SetClassCursor(classCursorBefore_);
    win::SetCursor(cursorBefore_);
}

void SearchDialog::Moved(win::Point) {
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(false);
}

}  // namespace search
