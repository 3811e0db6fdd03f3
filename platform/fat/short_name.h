#pragma once
// DOS 8.3 names in the 11-byte form a directory entry holds ("README  TXT"):
// parsing a caller's name, checking a name read from the medium, and the
// search names DOS returns.

#include <string>
#include <string_view>

#include "platform/fat/directory_record.h"

namespace fat {

// True for a character DOS accepts in a name: letters, digits, the
// punctuation ! # $ % & ' ( ) - @ ^ _ ` { } ~ and bytes 128 and above.
bool IsNameCharacter(std::uint8_t c);

// The 11-byte form of one path component ("readme.txt" gives "README  TXT").
// As DOS does, a longer name part is cut to 8 characters and a longer
// extension to 3, blanks ending either part are ignored and letters are
// made upper case; a blank inside a part is kept ("MY FILE.TXT"). False for
// an empty name, a leading blank, "." or "..", wildcards, a second period or
// any character DOS does not allow.
bool ParseShortName(std::string_view component, ShortName& name);

// Whether a name read from a directory entry is one DOS could have written:
// no blank in front (one inside is valid), no character DOS forbids (a name holding "/"
// or "\" is damage, never a path). "." and ".." are not names here.
bool IsValidStoredName(const ShortName& name);
// The same for a volume label, which may hold blanks.
bool IsValidStoredLabel(const ShortName& name);

bool IsDotEntry(const ShortName& name);     // "."
bool IsDotDotEntry(const ShortName& name);  // ".."

// Names equal as DOS compares them (letters without regard to case).
bool SameName(const ShortName& a, const ShortName& b);

// The search name of a file or directory: "README.TXT", "DIR", ".", "..".
std::string SearchName(const ShortName& name);
// The search name of a volume label: the label itself when it fits in eight
// characters, else its first eight characters, a period and the rest
// ("MYDISKLABEL" gives "MYDISKLA.BEL").
std::string LabelSearchName(const ShortName& label);

}  // namespace fat
