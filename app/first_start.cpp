#include "app/first_start.h"

#include "app/main_window.h"
#include "app/shell_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"

namespace app {

void RunFirstStartDialogs(MainWindow& mainWindow, bool libraryFileEmpty, std::size_t librariesLoaded) {
    if (libraryFileEmpty || librariesLoaded > 0) return;
    win::MessageBeep();
    win::MessageBox(&mainWindow, win::LoadString(message::NoActiveLibraries),
                    win::LoadString(message::CaptionNotification), win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
}

}  // namespace app
