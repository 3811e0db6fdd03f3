#pragma once
// The desktop's default application for a kind of file, as the program sees
// programs: by DOS path.

#include <string>

namespace shell {

// The host path of the program the desktop opens files of the content type
// `contentType` with: its default application, else the first other one it
// offers for the type. One marked Terminal=true counts only where a
// terminal is there to run it in (the start then runs it there); "" when
// nothing suitable is found on the host.
std::string ApplicationForType(const std::string& contentType);

// The program the desktop opens plain text with (ApplicationForType of
// text/plain), as a DOS path ("Z:\USR\BIN\GEDIT"); "" when there is none,
// when no drive shows it, or when its DOS path is longer than 79 characters.
std::string DefaultTextEditor();

// The DOS path of a host program: an absolute path, or a bare name looked up
// in the host's PATH, shown by the name it was found under (a link's own
// name). "" under the same rules as above.
std::string DosPathOfHostProgram(const std::string& executable);

}  // namespace shell
