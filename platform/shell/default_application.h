#pragma once
// The desktop's default application for a kind of file, as the program sees
// programs: by DOS path.

#include <string>

namespace shell {

// The program the desktop opens plain text with (GIO's default application
// for text/plain), as a DOS path ("Z:\USR\BIN\GEDIT"); "" when there is none,
// when no drive shows it, or when its DOS path is longer than 79 characters.
std::string DefaultTextEditor();

// The DOS path of a host program: an absolute path, or a bare name looked up
// in the host's PATH. "" under the same rules as above.
std::string DosPathOfHostProgram(const std::string& executable);

}  // namespace shell
