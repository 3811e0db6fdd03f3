#pragma once
// Writing a small host file whole: the bytes go under a name of their own in
// the file's folder and take the file's name only once they are all on the
// disk, so that a failure, a kill or a power cut leaves the earlier file, or
// none, but never half of one.

#include <string>
#include <string_view>

namespace hostfile {

// Writes `bytes` as the file at `path`. Returns 0, or the system's error
// (errno) of the step that failed; the part file is then removed.
int WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace hostfile
