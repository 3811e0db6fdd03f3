#include "shared/main_window.h"

#include "shared/help_context.h"
#include "shared/show_help.h"
#include "shared/text_metrics.h"

namespace shared {
namespace {

MainWindow* g_mainWindow = nullptr;

}  // namespace

MainWindow* TheMainWindow() { return g_mainWindow; }

MainWindow::MainWindow(std::string className, std::string title)
    : FrameWindow(std::move(className), std::move(title)) {
    g_mainWindow = this;
}

MainWindow::~MainWindow() {
    if (g_mainWindow == this) g_mainWindow = nullptr;
}

void MainWindow::SetClientArea(std::unique_ptr<ClientArea> area) { clientArea_ = std::move(area); }

void MainWindow::PrivateMessage(win::MessageNumber number, std::uint16_t, std::int32_t) {
    // The hook's word parameter (where F1 was pressed) does not matter here.
    if (number == HelpRequestMessage) ShowCurrentHelp();
}

void MainWindow::KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers) {
    if (key == win::Key::F1) {
        ShowHelp(Handle(), help::HelpCommand::Context, 1);
        return;
    }
    if (clientArea_) clientArea_->KeyDown(key, scanCode, modifiers);
}

void MainWindow::Paint(win::DeviceContext& dc, const win::Rect& update) {
    if (clientArea_) clientArea_->Paint(dc, update);
}

void MainWindow::VerticalScroll(win::ScrollRequest request, int thumbPosition) {
    if (clientArea_) clientArea_->VerticalScroll(request, thumbPosition);
}

void MainWindow::LeftButtonDown(win::Point at, win::KeyState keys) {
    if (clientArea_) clientArea_->LeftButtonDown(at, keys);
}

void MainWindow::RightButtonDown(win::Point at, win::KeyState keys) {
    if (clientArea_) clientArea_->RightButtonDown(at, keys);
}

void MainWindow::LeftDoubleClick(win::Point at, win::KeyState keys) {
    if (clientArea_) clientArea_->LeftDoubleClick(at, keys);
}

void MainWindow::FontChange() { ReadMainWindowTextMetrics(*this); }

}  // namespace shared
