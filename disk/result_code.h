#pragma once
// ResultCode: the byte of a calling dialog (the New Disk dialog during a
// scan, a View Disk dialog for Comt) through which the small per-file
// dialogs report the user's choice.

#include <cstdint>

namespace disk::result_code {

inline constexpr std::uint8_t Record = 0;    // record the file; the comment was kept
inline constexpr std::uint8_t Bypassed = 1;  // skip the file; no comment
inline constexpr std::uint8_t Cancel = 2;    // cancel the scan
inline constexpr std::uint8_t Erased = 3;    // the file was erased
inline constexpr std::uint8_t Changed = 4;   // the file's attributes were changed

}  // namespace disk::result_code
