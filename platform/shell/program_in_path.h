#pragma once
// Where a host program is: a path with a slash as it is, a bare name looked
// up in the host's PATH, as the desktop and the shell find programs.

#include <string>

namespace shell {

// The host path of the program `name`, under the name it was found by (a
// link's own name); empty when `name` is empty or no such program runs.
std::string ProgramInPath(const std::string& name);

}  // namespace shell
