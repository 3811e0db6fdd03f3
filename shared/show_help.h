#pragma once
// Calls into the help engine with the program's help file, the start
// directory's DWH3.HLP.

#include <cstdint>
#include <string>

#include "platform/help/help_engine.h"
#include "platform/win/win_types.h"

namespace shared {

// "C:\DISKWRT\DWH3.HLP": the start directory and "\DWH3.HLP".
std::string HelpFilePath();

// Asks the help engine to act on the help file for a window: show a context
// (HelpCommand::Context with its number) or close the file (Quit, data 0).
// A missing help file is reported by the engine.
void ShowHelp(win::WindowHandle window, help::HelpCommand command, std::uint32_t data);

// Shows the current help context (its window, command and number).
void ShowCurrentHelp();

}  // namespace shared
