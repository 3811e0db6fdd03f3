#pragma once
// The room a control's text may take to the right of its template
// rectangle. A check box's or radio button's mark is as wide on every
// screen, while its rectangle grows with the dialog font's letters: with a
// font narrower than the one the template was drawn for, a short text
// ("Red" beside its mark) no longer fits; with a font whose capitals are
// wider, a line of capitals outgrows its text. Such a control may reach
// right up to the next control beside it, the frame of the group box around
// it, or the dialog's edge.

#include "platform/win/control.h"
#include "platform/win/dialog.h"

namespace win::qt {

// The right edge (exclusive, in pixels of the dialog's client area as the
// template places its controls) up to which `control` may show: never left
// of its own right edge.
int FreeRoomRightEdge(const Dialog& dialog, const Control& control);

}  // namespace win::qt
