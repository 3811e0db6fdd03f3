/*
 * Puts the help file's path into each request to the help engine. ShowCurrentHelp takes its
 * arguments from the shared HelpContext and goes through ShowHelp.
 */
#include "shared/show_help.h"

#include "shared/help_context.h"
#include "store/start_directory.h"

namespace shared {

std::string HelpFilePath() { return store::StartDirectoryPath("DWH3.HLP"); }

void ShowHelp(win::WindowHandle window, help::HelpCommand command, std::uint32_t data) {
    help::WinHelp(window, HelpFilePath(), command, data);
}

void ShowCurrentHelp() {
    const HelpContext& context = CurrentHelpContext();
    ShowHelp(context.window, context.command, context.data);
}

}  // namespace shared
