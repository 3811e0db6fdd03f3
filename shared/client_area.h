#pragma once
// What the main window's client area shows and how it answers the mouse,
// the keyboard and the scroll bar. The main window forwards these events to
// the client area that start-up gives it (the repository list); until one is
// given, nothing is drawn and the events are dropped.

#include <cstdint>

#include "platform/win/device_context.h"
#include "platform/win/keys.h"
#include "platform/win/win_types.h"
#include "platform/win/window.h"

namespace shared {

class ClientArea {
public:
    virtual ~ClientArea() = default;

    // Paints the part of the client area inside `update` (client pixels).
    virtual void Paint(win::DeviceContext& dc, const win::Rect& update) = 0;
    // A request of the vertical scroll bar; `thumbPosition` is meaningful for
    // ThumbPosition and ThumbTrack.
    virtual void VerticalScroll(win::ScrollRequest request, int thumbPosition) = 0;
    // A key pressed in the main window, by the PC keyboard's scan code
    // (up 72, page up 73, down 80, page down 81, Enter 28), with the
    // modifiers held. F1 never comes here: the main window answers it with
    // help.
    virtual void KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers) = 0;
    // Mouse buttons at a point of the client area, with the key-state bits
    // (win::key_state) held at the time.
    virtual void LeftButtonDown(win::Point at, win::KeyState keys) = 0;
    virtual void RightButtonDown(win::Point at, win::KeyState keys) = 0;
    virtual void LeftDoubleClick(win::Point at, win::KeyState keys) = 0;
};

}  // namespace shared
