#pragma once
// Whether the editor program the user typed in the user defaults exists, as
// the era's "does this file exist" call looked for it: first the text as
// typed, relative to the current drive and directory (a full path is tested
// as it is), then, unless it names a drive or starts at the root, below each
// directory of the PATH variable ("TOOLS\MYED.EXE" is found as
// "C:\TOOLS\MYED.EXE" with C:\ on the PATH).
// Only files count; a directory of that name is not an editor.

#include <string_view>

namespace options {

// `pathVariable`: DOS directories separated by ';' (dos::GetPathVariable()).
// A text with a drive, one that starts with a backslash and one with a
// wildcard are not looked for on the PATH; an empty text is never found.
bool EditorProgramExists(std::string_view typed, std::string_view pathVariable);

// The same with the PATH the DOS layer shows the program.
bool EditorProgramExists(std::string_view typed);

}  // namespace options
