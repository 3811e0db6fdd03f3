#pragma once
// The program the desktop opens a kind of file with, as the era's
// FindExecutable found the program associated with a file's extension: the
// desktop's default application (GIO) for the content type that the file's
// name suggests.

#include <string>
#include <string_view>

namespace shell {

// The host path of that program for a file named `fileName` ("LETTER.TXT");
// "" when the name suggests no known type or the desktop has no suitable
// program for it (ApplicationForType).
std::string FindAssociatedProgram(std::string_view fileName);

}  // namespace shell
