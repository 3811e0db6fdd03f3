#pragma once
// The text of the search by available space, and the line a disk gets.

#include <cstdint>
#include <string>
#include <string_view>

namespace search {

// Whether any character is a letter ("A" to "Z", "a" to "z").
bool HasLetter(std::string_view text);

// The least free space, in bytes, a disk must have: the text as a signed
// decimal number after its leading blanks. A text that is not a number as
// a whole (a comma or a point in it, nothing but blanks) counts as 0, so
// every disk matches; a number beyond the 32-bit range is held at its end
// (9999999999 asks for 2147483647 bytes, more than any disk has).
std::int32_t SpaceSearchValue(std::string_view text);

// The free space in 7 positions with its leading blanks written as "0", a
// tab and the disk's name: the sorted list then orders disks by free space.
std::string FreeSpaceLine(std::int32_t freeSpace, std::string_view name);

}  // namespace search
