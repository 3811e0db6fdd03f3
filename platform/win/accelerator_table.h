#pragma once
// An accelerator table (ACCELERATORS resource) and its translation of key
// messages into commands. Character accelerators match the Char message (or,
// with ALT, the SystemChar message) of the typed character; key accelerators
// match KeyDown/SystemKeyDown of the key with exactly their modifiers.
// Ctrl combinations are therefore keyed on their control character: Ctrl+M
// types 13, the same character the Enter key types.

#include <optional>
#include <vector>

#include "platform/win/keys.h"
#include "platform/win/message.h"
#include "platform/win/resource_types.h"

namespace win {

class AcceleratorTable {
public:
    AcceleratorTable() = default;
    explicit AcceleratorTable(const AcceleratorTableTemplate& source) : entries_(source.entries) {}

    bool IsEmpty() const { return entries_.empty(); }
    const std::vector<Accelerator>& Entries() const { return entries_; }
    bool HasCommand(CommandId command) const;

    // The command a key message stands for, if any. `modifiers` are those
    // held with the key (for key accelerators).
    std::optional<CommandId> Translate(const Message& message, Modifiers modifiers) const;

private:
    std::vector<Accelerator> entries_;
};

}  // namespace win
