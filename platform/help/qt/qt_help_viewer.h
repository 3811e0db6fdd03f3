#pragma once
// The help viewer of the screen: one help window per help file, showing the
// topic asked for, with links between topics, Contents (topic 1), Back and
// Close. Free of Qt, so the program's entry can install it.

#include <memory>

#include "platform/help/help_viewer.h"

namespace help::qt {

// Needs the toolkit's application object (the screen backend makes it).
std::unique_ptr<HelpViewer> MakeQtHelpViewer();

}  // namespace help::qt
