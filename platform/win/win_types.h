#pragma once
// The small value types every part of the windowing layer speaks in: window
// handles, control and command ids, points, sizes and rectangles in pixels.

#include <cstdint>

namespace win {

// A window's 16-bit handle, as the hook library and PostMessage see it.
// 0 is "no window".
using WindowHandle = std::uint16_t;
inline constexpr WindowHandle NoWindow = 0;

// The id of a control in its dialog template (static texts use 0xFFFF, the
// template's -1).
using ControlId = std::uint16_t;
inline constexpr ControlId NoControlId = 0xFFFF;

// The number of a menu item or accelerator; a push button's click is a
// command with the button's id.
using CommandId = std::uint16_t;

// The number of a string in the string table.
using StringId = std::uint16_t;

// The well-known control ids of dialogs: a dialog ends with these results.
inline constexpr ControlId IdOk = 1;
inline constexpr ControlId IdCancel = 2;

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Left and top inside, right and bottom outside, as the era's rectangles.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Intersects(const Rect& o) const {
        return !IsEmpty() && !o.IsEmpty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace win
