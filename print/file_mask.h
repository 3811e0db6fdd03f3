#pragma once
// The disk labels' file mask: completing what the user typed, and matching
// an 8.3 file name against it.
//
// Matching splits mask and name at the period into a name part (8) and an
// extension part (3); both parts must match:
// - a mask part that is exactly "*" matches any part, an empty one too;
// - a part without "*" matches a part of the same length that holds the
//   same character (ignoring case) wherever the mask has no "?";
// - a part with "*" must begin with "*" or the name's first character; then
//   the two are walked from the left: a "*" skips to the first following
//   character that equals the mask's next one (a trailing "*" takes the rest),
//   every other mask character pairs with the next character of the name.
//   Every skip must find its character and the whole name part must be used
//   up, so A*B matches AXB but not AXBYB (the skip stops at the first B). A
//   "?" in such a part matches only a question mark.

#include <string>
#include <string_view>

namespace print {

// The most a mask holds in the settings.
inline constexpr std::size_t MaxFileMaskLength = 12;

// Upper case; a leading period gets "*" before it (.TXT gives *.TXT), a
// trailing one "*" after it (LETTER. gives LETTER.*), no period ".*"
// (LETTER gives LETTER.*). A result longer than MaxFileMaskLength keeps only
// the 8 + 3 characters matching reads (ABCDEFGHIJK. gives ABCDEFGH.*).
std::string CompleteFileMask(std::string_view typed);

bool MatchFileMask(std::string_view mask, std::string_view fileName);

}  // namespace print
