#pragma once
// The fonts of the screen: a dialog template's font, the font of the main
// window's client area, and the dialog base units measured from a font, as
// the original system measured them: the average width of the 52 letters
// (rounded) and the font's height.

#include <QFont>

#include "platform/win/resource_types.h"
#include "platform/win/win_types.h"

namespace win::qt {

// The font a template names. The era's dialog faces ("Helv", "MS Sans
// Serif", "MS Shell Dlg", "System") become the desktop's own sans-serif
// face; the point size is the template's (kept between 6 and 24).
QFont DialogQFont(const DialogFont& font);

// The font the main window paints and measures with (the desktop's font).
QFont WindowQFont();

// Horizontal base unit: (width of "A..Za..z" / 26 + 1) / 2; vertical: the
// height (ascent + descent). x pixels = units * width / 4, y = units * height / 8.
Size BaseUnitsOf(const QFont& font);

}  // namespace win::qt
