#pragma once
// What the screen backend asks of the widget that shows one layer window
// (the frame window's main window widget, or a dialog's widget).

#include <optional>

#include "platform/win/window.h"

class QWidget;

namespace win::qt {

class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;

    // The top-level widget.
    virtual QWidget* TopWidget() = 0;
    // The layer window is being destroyed: forget it and never call it again.
    virtual void Detach() = 0;
    // Shows a change of the window's state.
    virtual void Changed(WindowChange what) = 0;
    // Marks part (nullopt: all) of the client area for painting.
    virtual void Invalidate(std::optional<Rect> rect, bool erase) = 0;
    virtual bool HasInvalid() const = 0;
    // Has the window paint what is marked (shown on the screen soon).
    virtual void PaintInvalid() = 0;
    // Has the window paint what is marked and shows it on the screen now.
    virtual void PaintNow() = 0;
};

}  // namespace win::qt
