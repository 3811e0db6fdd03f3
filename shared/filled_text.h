#pragma once
// Message texts with '#' marks that the program fills in when it shows them
// (a file name, a byte, a folder).

#include <string>
#include <vector>

namespace shared {

// `text` with its '#' marks replaced by `fills` in order; marks without a
// fill stay, fills without a mark are dropped.
std::string FilledText(std::string text, const std::vector<std::string>& fills);

}  // namespace shared
