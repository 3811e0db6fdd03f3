#pragma once
// Inside the layer: the case-insensitive comparisons of sorted lists and
// prefix searches (ASCII letters fold; other bytes compare as they are).

#include <string_view>

namespace win::detail {

// <0, 0, >0 as a is before, equal to or after b, ignoring case.
int CompareNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace win::detail
