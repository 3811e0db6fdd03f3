#include "app/main_window.h"

#include "app/command_dispatch.h"
#include "app/shell_messages.h"
#include "app/shutdown.h"
#include "archive/opened_images.h"
#include "archive/record_images_command.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "platform/win/window_class.h"
#include "tree/pending_move.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"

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

void MainWindow::FilesDropped(win::Point at, const std::vector<std::string>& hostPaths) {
    tree::RepositoryList* list = tree::TheRepositoryList();
    const std::vector<archive::FoundImage> images = archive::ImagesOfHostFiles(hostPaths);
    if (!list || images.empty() || tree::AnyMovePending()) {
        win::MessageBeep();
        return;
    }
    list->ClearSelection();
    tree::ListEntry* entry = list->SelectAt(at);
    if (!entry || !entry->node || entry->node->Level() != store::Level::Bin) {
        win::MessageBeep();
        return;
    }
    archive::RecordImageFiles(this, *entry->node, images, false);
}

}  // namespace app
