#pragma once
// Pictures of the screen backend's windows, for people checking the look
// (the offscreen test saves one PNG per dialog template). Free of Qt.

#include <string>

namespace win {
class Window;
}

namespace win::qt {

// Renders the window as it shows now, its caption bar drawn above the
// client area, into a PNG file. False when the window has no widget (not
// created, or the screen backend is not installed) or the file cannot be
// written.
bool SaveWindowImage(const Window& window, const std::string& pngPath);

}  // namespace win::qt
