#pragma once
// Inside the layer: the case-insensitive comparisons of sorted lists and
// prefix searches, and the upper-casing of names and upper-case edits
// (ASCII letters fold; other bytes stay as they are).

#include <string>
#include <string_view>

namespace win::detail {

// <0, 0, >0 as a is before, equal to or after b, ignoring case.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EqualNoCase(std::string_view a, std::string_view b);

// `text` with its letters in upper case.
std::string UpperCase(std::string_view text);

}  // namespace win::detail
