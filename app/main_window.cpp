#include "app/main_window.h"

#include "app/command_dispatch.h"
#include "app/shell_messages.h"
#include "app/shutdown.h"
#include "platform/win/resources.h"
#include "platform/win/window_class.h"

namespace app {
namespace {

std::string WindowTitleText() {
    std::string title = win::LoadString(message::WindowTitle);
    return title.empty() ? std::string("Diskwright") : title;
}

}  // namespace

MainWindow::MainWindow() : shared::MainWindow(MainWindowClassName, WindowTitleText()) {}

bool MainWindow::CreateMainWindow() {
    win::WindowClass& windowClass = win::GetWindowClass(MainWindowClassName);
    windowClass.iconName = MainWindowIconName;
    windowClass.doubleClicks = true;
    return Create(MainMenuName, win::ShowState::Maximized, true);
}

bool MainWindow::LoadMainAccelerators() { return LoadAccelerators(MainAcceleratorsName); }

void MainWindow::Command(win::CommandId id, win::Notification notification) {
    if (notification == win::Notification::FromMenu || notification == win::Notification::FromAccelerator)
        DispatchCommand(*this, id, notification);
}

void MainWindow::Close() { Shutdown(); }

}  // namespace app
