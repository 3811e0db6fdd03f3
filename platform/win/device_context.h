#pragma once
// What the program paints with: a device context for a window's client area
// (inside Window::Paint, or for measuring with Window::MeasuringContext).
// Coordinates are client pixels. The screen backend paints with its toolkit;
// tests use RecordingDeviceContext.

#include <cstdint>
#include <string_view>

#include "platform/win/bitmap.h"
#include "platform/win/text_metrics.h"
#include "platform/win/win_types.h"

namespace win {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

enum class PenStyle { Solid, Dash, Dot, None };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour;
    friend bool operator==(const Pen&, const Pen&) = default;
};

class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Copies a bitmap (from a memory context, as the era did) with its top
    // left corner at `at`, in its own size.
    virtual void DrawBitmap(const Bitmap& bitmap, Point at) = 0;
    // Selects the pen for lines; returns the one it replaces. The initial pen
    // is a solid black pen one pixel wide.
    virtual Pen SelectPen(const Pen& pen) = 0;
    // Moves the current position without drawing.
    virtual void MoveTo(Point to) = 0;
    // Draws a line from the current position to `to` (the end point itself
    // is not drawn) and makes `to` the current position.
    virtual void LineTo(Point to) = 0;
    // Draws text with its top left corner at `at` in the current font, black
    // on the window's background.
    virtual void TextOut(Point at, std::string_view text) = 0;
    // Inverts every pixel of the rectangle.
    virtual void InvertRect(const Rect& rect) = 0;
    // Fills the rectangle with the window's background (erasing).
    virtual void EraseRect(const Rect& rect) = 0;

    virtual TextMetrics GetTextMetrics() const = 0;
    // Width and height of a text in the current font.
    virtual Size GetTextExtent(std::string_view text) const = 0;
};

}  // namespace win
