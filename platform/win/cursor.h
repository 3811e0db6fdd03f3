#pragma once
// Mouse cursors: the system's arrow and wait (hourglass) cursors and the
// program's own cursors by resource name (DWCROSS). The current cursor is
// what the pointer shows now; a window class's cursor is what it shows over
// that class's windows (see Window::SetClassCursor).

#include <string>
#include <string_view>
#include <utility>

namespace win {

class Cursor {
public:
    enum class Kind { Arrow, Wait, Resource };

    static Cursor Arrow() { return Cursor(Kind::Arrow, ""); }
    static Cursor Wait() { return Cursor(Kind::Wait, ""); }

    Kind GetKind() const { return kind_; }
    // The resource name of a program cursor; "" for the system ones.
    const std::string& Name() const { return name_; }
    // "arrow", "wait" or the resource name, as the transcript writes it.
    std::string Describe() const;

    friend bool operator==(const Cursor&, const Cursor&) = default;

private:
    friend Cursor LoadCursorResource(std::string_view name, bool* found);
    Cursor(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
    Kind kind_;
    std::string name_;
};

// The program's cursor of that name; `found` (when given) tells whether the
// resources hold a CURSOR of that name (otherwise the arrow is returned).
Cursor LoadCursorResource(std::string_view name, bool* found = nullptr);

// Makes a cursor the current one; returns the one it replaces. The backend
// is told only when the cursor changes.
Cursor SetCursor(const Cursor& cursor);
Cursor CurrentCursor();

}  // namespace win
