#pragma once
// Keys as the program sees them: a key code (letters and digits are their
// upper-case character codes), the PC keyboard's scan code, the modifier keys,
// and the character a key press types. Both backends describe a key press as
// a KeyInput made by MakeKeyInput, so they agree on scan codes and characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/message_hook.h"

namespace win {

enum class Key : std::uint16_t {
    None = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Enter = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Alt = 0x12,
    Escape = 0x1B,
    Space = 0x20,
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    // '0'..'9' and 'A'..'Z' are the digit and letter keys (KeyForCharacter).
    F1 = DW_KEY_F1,
    F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// The key of a digit or letter ('a' and 'A' both give the A key); Key::None
// for other characters.
Key KeyForCharacter(char c);

// The PC/AT keyboard's scan code of a key (Enter 28, Up 72, PageUp 73,
// Down 80, PageDown 81, F1 59 ...); 0 for keys without one.
std::uint8_t ScanCodeOfKey(Key key);

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// One key press, with what it types:
//   letters give 'a'..'z', with Shift 'A'..'Z', with Control the control
//   character (Ctrl+M is 13, the same character the Enter key types);
//   digits, Space, Enter (13), Tab (9), Backspace (8), Escape (27) type their
//   character; the other keys type nothing (character 0).
struct KeyInput {
    Key key = Key::None;
    std::uint8_t scanCode = 0;
    Modifiers modifiers;
    char character = 0;
};

KeyInput MakeKeyInput(Key key, Modifiers modifiers = {});

// The key of a script or display name: "F1", "Enter", "Escape", "Tab",
// "Backspace", "Space", "Up", "Down", "Left", "Right", "PageUp", "PageDown",
// "Home", "End", "Insert", "Delete", a single letter or digit; optionally
// prefixed by "Ctrl+", "Alt+", "Shift+" (any order). A single upper-case
// letter means that letter typed with Shift ("H" types 'H', "h" types 'h').
// Names are matched without regard to case except for the single letter.
std::optional<KeyInput> ParseKeyName(std::string_view name);

// The display name of a key ("F1", "Enter", "A").
std::string KeyName(Key key);

// Key-state bits that come with mouse messages.
using KeyState = std::uint16_t;
namespace key_state {
inline constexpr KeyState LeftButton = 0x0001;
inline constexpr KeyState RightButton = 0x0002;
inline constexpr KeyState Shift = 0x0004;
inline constexpr KeyState Control = 0x0008;
inline constexpr KeyState MiddleButton = 0x0010;
}  // namespace key_state

}  // namespace win
