#pragma once
// Paths of the files a move, copy or erase works on. Every name and
// directory comes from outside (a floppy's directory, DWFILES.DAT, a hard
// disk), so each is checked before it joins a path: a name is one plain 8.3
// name, a relative directory is a chain of such names, and a path that does
// not fit the 79 characters of DOS is refused, never cut (a cut path can
// name another, existing file).

#include <optional>
#include <string>
#include <string_view>

namespace diskview {

// The name with the blanks DOS drops: those at the end of the name and at
// the end of its extension ("DWMARK.DAT  " is "DWMARK.DAT"). Blanks inside
// stay.
std::string NameAsDosTakesIt(std::string_view name);

// One 8.3 name as DOS takes it: no drive, no separator, no wildcard, no
// blank inside, not "." or "..".
bool IsPlainFileName(std::string_view name);

// The part of a directory path after its first backslash ("LETTERS\1993"
// for " :\LETTERS\1993", "" for the root); nothing when there is no
// backslash or a component is not a plain name.
std::optional<std::string> RelativeDirectory(std::string_view directory);

// The directory, a backslash unless it ends in one, and the name as DOS
// takes it; nothing
// when the name is not plain or the path is longer than 79 characters.
std::optional<std::string> PathInDirectory(std::string_view directory, std::string_view name);

// The directory with a backslash appended unless it ends in one.
std::string WithTrailingBackslash(std::string_view directory);

// "A:\LETTERS" for "A:\LETTERS\AUNT.TXT"; "A:\" for "A:\AUNT.TXT".
std::string DirectoryOfPath(std::string_view path);

// Makes the start directory (and its drive) current again.
void ReturnToStartDirectory();

}  // namespace diskview
