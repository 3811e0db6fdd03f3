#pragma once
// A window message: the unit the message queue holds and windows dispatch.
// Posted messages (PostMessage) and the key messages the keyboard produces
// travel as these; the layer calls the other handlers directly.

#include <cstdint>

#include "platform/win/message_hook.h"
#include "platform/win/win_types.h"

namespace win {

using MessageNumber = std::uint16_t;

namespace message {
inline constexpr MessageNumber KeyDown = DW_MESSAGE_KEYDOWN;
inline constexpr MessageNumber KeyUp = DW_MESSAGE_KEYUP;
inline constexpr MessageNumber Char = DW_MESSAGE_CHAR;
inline constexpr MessageNumber SystemKeyDown = DW_MESSAGE_SYSKEYDOWN;  // with Alt held
inline constexpr MessageNumber SystemKeyUp = DW_MESSAGE_SYSKEYUP;
inline constexpr MessageNumber SystemChar = DW_MESSAGE_SYSCHAR;        // a character typed with Alt
inline constexpr MessageNumber FirstSystem = DW_FIRST_SYSTEM_MESSAGE;

// True for the numbers the program may use for messages of its own.
constexpr bool IsPrivate(MessageNumber number) { return number != 0 && number < FirstSystem; }
}  // namespace message

struct Message {
    WindowHandle window = NoWindow;
    MessageNumber number = 0;
    std::uint16_t wordParam = 0;
    std::int32_t longParam = 0;
};

// The long parameter of key messages: bits 0-7 the repeat count (1), bits
// 8-15 the character the press types (0 for none), bits 16-23 the scan code,
// bit 24 Shift held, bit 25 Control held, bit 29 Alt held.
constexpr std::int32_t KeyLongParam(std::uint8_t scanCode, char character, bool shift, bool control,
                                    bool alt) {
    return static_cast<std::int32_t>(1u | (static_cast<std::uint32_t>(static_cast<unsigned char>(character)) << 8) |
                                     (static_cast<std::uint32_t>(scanCode) << 16) | (shift ? 1u << 24 : 0u) |
                                     (control ? 1u << 25 : 0u) | (alt ? 1u << 29 : 0u));
}
constexpr std::uint8_t ScanCodeOf(const Message& m) {
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(m.longParam) >> 16) & 0xFF);
}
constexpr char TypedCharacterOf(const Message& m) {
    return static_cast<char>((static_cast<std::uint32_t>(m.longParam) >> 8) & 0xFF);
}
constexpr bool ShiftHeld(const Message& m) { return (static_cast<std::uint32_t>(m.longParam) >> 24) & 1u; }
constexpr bool ControlHeld(const Message& m) { return (static_cast<std::uint32_t>(m.longParam) >> 25) & 1u; }
constexpr bool AltHeld(const Message& m) { return (static_cast<std::uint32_t>(m.longParam) >> 29) & 1u; }

}  // namespace win
