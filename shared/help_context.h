#pragma once
// The current help context: the window, help command and context number
// that a help request from the hook, the H accelerator or Help Contents
// shows. Start-up sets (main window, show context, 1); every dialog that has
// a help topic sets (its own window, show context, its number) when it is
// created, and the value stays until someone sets another.

#include <cstdint>

#include "platform/help/help_engine.h"
#include "platform/win/win_types.h"

namespace shared {

struct HelpContext {
    win::WindowHandle window = win::NoWindow;
    help::HelpCommand command = help::HelpCommand::Context;
    std::uint32_t data = 1;  // the context number for HelpCommand::Context
};

// Makes (window, show context, context) the current help context.
void SetHelpContext(win::WindowHandle window, std::uint32_t context);
void SetHelpContext(const HelpContext& context);
const HelpContext& CurrentHelpContext();

}  // namespace shared
