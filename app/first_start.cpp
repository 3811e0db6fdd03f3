#include "app/first_start.h"

#include "app/main_window.h"
#include "app/shell_messages.h"
#include "options/welcome_dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "repodlg/repository_dialogs.h"
#include "shared/messages.h"

namespace app {

void RunFirstStartDialogs(MainWindow& mainWindow, bool libraryFileEmpty, std::size_t librariesLoaded) {
    repodlg::InstallViewOpeners();
    if (libraryFileEmpty) {
        options::RunWelcome(&mainWindow);
        return;
    }
    if (librariesLoaded > 0) return;
    win::MessageBeep();
    win::MessageBox(&mainWindow, win::LoadString(message::NoActiveLibraries),
                    win::LoadString(shared::message::CaptionNotification), win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
    repodlg::RunNewLibraryDialog(&mainWindow);
}

}  // namespace app
