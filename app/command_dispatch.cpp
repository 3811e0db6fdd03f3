#include "app/command_dispatch.h"

#include "app/help_context.h"
#include "app/main_window.h"
#include "app/show_help.h"
#include "app/shutdown.h"

namespace app {
namespace {

bool FromMenu(CommandSource source) { return source == win::Notification::FromMenu; }

bool ShowMainWindowHelp(MainWindow& mainWindow, std::uint32_t context) {
    ShowHelp(mainWindow.Handle(), help::HelpCommand::Context, context);
    return true;
}

}  // namespace

bool DispatchCommand(MainWindow& mainWindow, int command, CommandSource source) {
    switch (command) {
    case 107:
        if (!FromMenu(source)) return false;
        return ShowMainWindowHelp(mainWindow, CurrentHelpContext().data);
    case 109:
        if (!FromMenu(source)) return false;
        return ShowMainWindowHelp(mainWindow, 18);
    case 111:
        if (!FromMenu(source)) return false;
        return ShowMainWindowHelp(mainWindow, 20);
    case 112:
        if (!FromMenu(source)) return false;
        return ShowMainWindowHelp(mainWindow, 19);
    case 116:
        Shutdown();
    case 118:
        if (FromMenu(source)) return false;
        ShowCurrentHelp();
        return true;
    default:
        return false;
    }
}

}  // namespace app
