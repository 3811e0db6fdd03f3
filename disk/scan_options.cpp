#include "disk/scan_options.h"

#include "platform/dos/dos_types.h"

namespace disk {

bool NeedsNotification(std::uint8_t options, std::uint8_t attributes) {
    using namespace attribute_option;
    return ((options & NotifyHidden) && (attributes & dos::attribute::Hidden)) ||
           ((options & NotifyReadOnly) && (attributes & dos::attribute::ReadOnly)) ||
           ((options & NotifySystem) && (attributes & dos::attribute::System)) ||
           ((options & NotifyArchived) && (attributes & dos::attribute::Archive));
}

std::uint8_t ClearedAttributes(std::uint8_t options, std::uint8_t attributes) {
    using namespace attribute_option;
    std::uint8_t kept = attributes;
    if (options & ClearHidden) kept &= std::uint8_t(~dos::attribute::Hidden);
    if (options & ClearReadOnly) kept &= std::uint8_t(~dos::attribute::ReadOnly);
    if (options & ClearSystem) kept &= std::uint8_t(~dos::attribute::System);
    if (options & ClearArchived) kept &= std::uint8_t(~dos::attribute::Archive);
    return kept;
}

}  // namespace disk
