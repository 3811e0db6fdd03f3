#pragma once
// Today's date, taken once at start-up (year, month, day, day of week): date
// checks and the tickler compare with it, so a run that passes midnight keeps
// the day it started on.

#include "platform/dos/dos.h"

namespace shared {

const dos::CalendarDate& Today();
// Takes the date from the DOS layer.
void TakeTodaysDate();
// Sets the date (tests).
void SetToday(const dos::CalendarDate& date);

}  // namespace shared
