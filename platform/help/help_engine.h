#pragma once
// The help engine: shows a topic of a help file by context number in a help
// window, and closes the file again. Help files are compiled from the topic
// sources in resources/help (help_file.h has the format).
//
// Where the topic is shown depends on the viewer installed (help_viewer.h):
// a help window on the screen, a transcript line in a scripted run.

#include <cstdint>
#include <string_view>

#include "platform/win/win_types.h"

namespace help {

enum class HelpCommand : std::uint16_t {
    Context = 1,  // show the topic of a context number
    Quit = 2,     // close the help file (data 0)
};

// Acts on a help file for a window. For Context the file (a DOS path) is
// read; a file that is missing or damaged, or a context it lacks, is reported
// with a message box of the engine's own, owned by the window. Returns true
// when the topic was shown (Context) or the file closed (Quit).
bool WinHelp(win::WindowHandle window, std::string_view helpFile, HelpCommand command, std::uint32_t data);

}  // namespace help
