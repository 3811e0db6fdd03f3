#pragma once
// Where a host directory appears under the drive letters: the fixed drive
// whose host directory holds it (the longest such directory wins, and of two
// equal ones the lower letter, so "c:" before "z:"), and the DOS path under
// which that drive shows it.

#include <string>

#include "platform/dos/dos_path.h"

namespace dos {

// False when no fixed drive holds `hostPath` (absolute, existing) or when its
// DOS path would be longer than `maximumLength` characters.
bool FindDosPathOfHostPath(const std::string& hostPath, std::size_t maximumLength, DosPath& result);

}  // namespace dos
