#pragma once
// The order of repository names: letters compared without regard to case,
// every other byte as it is.

#include <string_view>

namespace tree {

// A byte as the order compares it: a to z as A to Z.
inline char FoldedForOrder(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// <0, 0, >0 as a comes before, equals or comes after b.
int CompareNames(std::string_view a, std::string_view b);
inline bool NamesEqual(std::string_view a, std::string_view b) { return CompareNames(a, b) == 0; }

}  // namespace tree
