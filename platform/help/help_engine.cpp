#include "platform/help/help_engine.h"

namespace help {

bool WinHelp(win::WindowHandle, std::string_view, HelpCommand, std::uint32_t) { return false; }

}  // namespace help
