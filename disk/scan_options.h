#pragma once
// How a new disk's floppy is processed: the method and the attribute options.

#include <cstdint>

namespace disk {

// The method, by the id of its radio button in the New Disk dialog.
enum class ScanMethod : std::uint16_t {
    Read = 142,    // read the directory tree into file records
    Erase = 143,   // erase every file and directory, record the disk empty
    NoScan = 106,  // record the label, capacity and free space only
};

// AttributeOptions: which attributes stop a Read scan at a file (notify)
// and which are cleared on the floppy as the scan passes (clear).
namespace attribute_option {
inline constexpr std::uint8_t NotifyHidden = 0x01;
inline constexpr std::uint8_t NotifyReadOnly = 0x02;
inline constexpr std::uint8_t NotifySystem = 0x04;
inline constexpr std::uint8_t NotifyArchived = 0x08;
inline constexpr std::uint8_t ClearHidden = 0x10;
inline constexpr std::uint8_t ClearReadOnly = 0x20;
inline constexpr std::uint8_t ClearSystem = 0x40;
inline constexpr std::uint8_t ClearArchived = 0x80;
}  // namespace attribute_option

// Whether a file with `attributes` is to be reported under `options`.
bool NeedsNotification(std::uint8_t options, std::uint8_t attributes);
// The attributes a file keeps once the clear options are applied.
std::uint8_t ClearedAttributes(std::uint8_t options, std::uint8_t attributes);

}  // namespace disk
