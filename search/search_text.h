#pragma once
// How the searches compare texts: a substring found without regard to the
// case of "A" to "Z" (no other letter changes, no wildcards: "*" and "?" are
// ordinary characters).

#include <span>
#include <string>
#include <string_view>

namespace search {

// The text with "A" to "Z" turned into "a" to "z".
std::string LowerCase(std::string_view text);

// Whether `loweredTarget` (already lower case) lies inside `field`, whose
// case is ignored. An empty target matches nothing.
bool ContainsText(std::string_view field, std::string_view loweredTarget);

// The same for a field of a record given as the 16 bytes from its start
// (the field and what follows it in the record): its text is the characters
// before its first zero, at most `width` - 1 of them, and `width` is at most
// 16. A pass over every record calls it, so the field is looked at whole.
bool FieldContainsText(std::span<const unsigned char, 16> slot, std::size_t width, std::string_view loweredTarget);

}  // namespace search
