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

// For key messages: the scan code carried in bits 16-23 of the long parameter.
constexpr std::uint8_t ScanCodeOf(const Message& m) {
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(m.longParam) >> 16) & 0xFF);
}

}  // namespace win
