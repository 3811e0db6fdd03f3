#pragma once
// Where the program's dialogs appear: moved sideways so that the dialog's
// right edge lies 35 pixels inside the main window's right edge; its top and
// its size stay as the template made them. The New and View dialogs, the
// user defaults and the wait box are placed this way in their set-up.

#include "platform/win/win_types.h"
#include "platform/win/window.h"

namespace shared {

inline constexpr int PlacementInset = 35;

// The rectangle a dialog of `dialog` gets beside a main window of `mainWindow`
// (both in screen pixels).
win::Rect PlacedRect(const win::Rect& dialog, const win::Rect& mainWindow);

// Moves the dialog beside the program's main window; nothing happens while
// there is no main window.
void DialogPlacement(win::Window& dialog);

}  // namespace shared
