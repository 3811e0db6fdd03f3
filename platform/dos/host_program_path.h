#pragma once
// The DOS path of a host file named by its absolute host path, as the user
// types one into a field that upper-cases what it is given: each component
// is matched without regard to case (an exact match first), and the file is
// then shown under the drive that holds it, with the short alias of any
// name that is not 8.3. "/USR/BIN/GEDIT" gives "Z:\USR\BIN\GEDIT" when z: is
// the root of the host.

#include <string>
#include <string_view>

namespace dos {

// False when `hostPath` does not start with "/", names no existing file or
// directory, or no fixed drive shows it within `maximumLength` characters.
bool FindDosPathOfTypedHostPath(std::string_view hostPath, std::size_t maximumLength, std::string& dosPath);

}  // namespace dos
