#pragma once
// Host time stamps in DOS packed form and back, in local time. DOS dates run
// from 1980 to 2107; a host time outside that range is clamped to its ends
// (1980-01-01 00:00:00 and 2107-12-31 23:59:58). Seconds are kept in steps
// of two, as DOS keeps them.

#include <ctime>

#include "platform/dos/dos_types.h"

namespace dos {

DosDateTime DosDateTimeFromHostTime(std::time_t hostTime);

// The host time of a packed DOS date and time; false when the packed values
// are no real date (month 13, day 0, 25 o'clock ...).
bool HostTimeFromDosDateTime(DosDateTime stamp, std::time_t& hostTime);

// Packs a broken-down local date and time, clamped as above.
DosDateTime PackDosDateTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace dos
