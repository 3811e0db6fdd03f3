#pragma once
// Dates of the mailing records as the dialogs show and take them: MM/DD/YYYY,
// two-digit month and day with a leading zero, a four-digit year.

#include <string>
#include <string_view>

#include "platform/dos/dos.h"
#include "store/date_record.h"

namespace mail {

std::string DateText(const store::DateRecord& date);
std::string DateText(const dos::CalendarDate& date);
// The date of a text that CheckDateText has passed (characters 1-2 the
// month, 4-5 the day, 7-10 the year).
store::DateRecord DateOfText(std::string_view text);

}  // namespace mail
