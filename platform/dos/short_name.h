#pragma once
// The rules of DOS 8.3 names: which characters a name may hold, how a name
// splits into its 8-character name part and 3-character extension, and how a
// search pattern ("*.*", "DW*.DAT", "?.TXT") matches a name.
//
// Matching works on the padded 11-character form DOS keeps in a directory
// entry: "README.TXT" is "README  TXT". In a pattern, "*" fills the rest of
// its part with "?", and "?" matches any character, the padding included. So
// "*.*" matches every name, "*" only names without an extension and
// "DW*.DAT" "DWLIB.DAT" but not "DWLIB.BAK".

#include <string>
#include <string_view>

namespace dos {

inline constexpr std::size_t ShortNameLength = 8;
inline constexpr std::size_t ShortExtensionLength = 3;

// True for a character DOS accepts in a name or extension: letters, digits,
// the punctuation ! # $ % & ' ( ) - @ ^ _ ` { } ~, and bytes 128 and above.
// Upper and lower case letters are both accepted here.
bool IsShortNameCharacter(char c);

// True when `name` is already a valid 8.3 name once its letters are upper
// case: 1-8 name characters, optionally a period and 1-3 extension
// characters, each one IsShortNameCharacter accepts (no blanks).
bool IsValidShortName(std::string_view name);

// The 11-character padded form of an 8.3 name or pattern ("DW*.DAT" gives
// "DW??????DAT"). The name is taken as it is: no case change, no checks.
// "." and ".." keep their dots in the name part.
std::string PaddedSearchForm(std::string_view name);

// True when the 8.3 `name` matches the search `pattern`, with the rules above.
// Both are expected upper case, as the DOS layer hands them on.
bool MatchesSearchPattern(std::string_view name, std::string_view pattern);

// True when the text holds "*" or "?".
bool HasWildcards(std::string_view text);

// ASCII upper case; bytes outside a..z stay as they are.
char ToUpperAscii(char c);
std::string ToUpperAscii(std::string_view text);

}  // namespace dos
