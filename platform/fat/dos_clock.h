#pragma once
// The current local time as DOS stamps it on a file it writes.

#include <ctime>

#include "platform/dos/dos_types.h"

namespace fat {

// Packs a local calendar time; years before 1980 give 1980-01-01 00:00:00,
// years after 2107 give 2107-12-31 23:59:58.
dos::DosDateTime PackDosDateTime(const std::tm& local);

// Now, in local time.
dos::DosDateTime CurrentDosDateTime();

}  // namespace fat
