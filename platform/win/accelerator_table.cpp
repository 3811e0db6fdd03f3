#include "platform/win/accelerator_table.h"

namespace win {

bool AcceleratorTable::HasCommand(CommandId command) const {
    for (const auto& entry : entries_) {
        if (entry.command == command) return true;
    }
    return false;
}

std::optional<CommandId> AcceleratorTable::Translate(const Message& message, Modifiers modifiers) const {
    const bool isChar = message.number == message::Char || message.number == message::SystemChar;
    const bool isKey = message.number == message::KeyDown || message.number == message::SystemKeyDown;
    if (!isChar && !isKey) return std::nullopt;
    const bool alt = message.number == message::SystemChar || message.number == message::SystemKeyDown;
    for (const auto& entry : entries_) {
        if (isChar && !entry.virtualKey) {
            if (entry.alt == alt && static_cast<unsigned char>(entry.character) == (message.wordParam & 0xFF))
                return entry.command;
        } else if (isKey && entry.virtualKey) {
            if (static_cast<std::uint16_t>(entry.key) == message.wordParam && entry.alt == alt &&
                entry.shift == modifiers.shift && entry.control == modifiers.control)
                return entry.command;
        }
    }
    return std::nullopt;
}

}  // namespace win
