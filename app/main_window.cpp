#include "app/main_window.h"

#include "app/command_dispatch.h"
#include "app/help_context.h"
#include "app/show_help.h"
#include "app/shell_messages.h"
#include "app/shutdown.h"
#include "app/text_metrics.h"
#include "platform/win/resources.h"
#include "platform/win/window_class.h"

namespace app {
namespace {

MainWindow* g_mainWindow = nullptr;

std::string WindowTitleText() {
    std::string title = win::LoadString(message::WindowTitle);
    return title.empty() ? std::string("Diskwright") : title;
}

}  // namespace

MainWindow* TheMainWindow() { return g_mainWindow; }

MainWindow::MainWindow() : FrameWindow(MainWindowClassName, WindowTitleText()) { g_mainWindow = this; }

MainWindow::~MainWindow() {
    if (g_mainWindow == this) g_mainWindow = nullptr;
}

bool MainWindow::CreateMainWindow() {
    win::WindowClass& windowClass = win::GetWindowClass(MainWindowClassName);
    windowClass.iconName = MainWindowIconName;
    windowClass.doubleClicks = true;
    return Create(MainMenuName, win::ShowState::Maximized, true);
}

bool MainWindow::LoadMainAccelerators() { return LoadAccelerators(MainAcceleratorsName); }

void MainWindow::SetClientArea(std::unique_ptr<ClientArea> area) { clientArea_ = std::move(area); }

void MainWindow::Command(win::CommandId id, win::Notification notification) {
    if (notification == win::Notification::FromMenu || notification == win::Notification::FromAccelerator)
        DispatchCommand(*this, id, notification);
}

void MainWindow::Close() { Shutdown(); }

void MainWindow::PrivateMessage(win::MessageNumber number, std::uint16_t, std::int32_t) {
    // The hook's word parameter (where F1 was pressed) does not matter here.
    if (number == HelpRequestMessage) ShowCurrentHelp();
}

void MainWindow::KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers) {
    if (key == win::Key::F1) {
        ShowHelp(Handle(), help::HelpCommand::Context, 1);
        return;
    }
    if (clientArea_) clientArea_->KeyDown(key, scanCode);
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

}  // namespace app
