#pragma once
// The File output of a listing: the listing opened in the user's editor (the
// working EditorPath), started with the file's host path as its one argument,
// never through a shell. The program keeps handling its own windows until the
// editor has ended; then the user is asked whether to keep the file.

#include <string>
#include <string_view>

namespace win {
class Window;
}

namespace print {

// The host program behind the editor's DOS path: a path with a drive or a
// backslash as it is, a bare name from the current directory or else from
// the PATH; "" when the path leads to no host file (a FAT drive, no drive).
std::string EditorHostProgram(std::string_view editorPath);

// Runs the editor on the listing `dosPath` and waits for it; a start that
// fails shows "Unable to load your EDITOR:  " and the editor path (123, stop
// icon). Then asks "Do you want to keep the file: NAME?" (caption "Action?",
// question icon, Yes/No), both owned by `owner`; No deletes the file.
void EditListing(const win::Window& owner, const std::string& dosPath, const std::string& fileName);

}  // namespace print
