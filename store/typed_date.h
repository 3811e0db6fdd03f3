#pragma once
// A date typed as MM/DD/YYYY (characters 1-2 the month, 4-5 the day, 7-10
// the year; the separators are not looked at): its parts and the first rule
// it breaks. The dialogs show the fault's message (CheckDateText); the
// command line prints it.

#include <optional>
#include <string_view>

#include "store/date_record.h"

namespace store {

// The faults, numbered as their messages in the string table.
enum class DateFault {
    None = 0,
    NotNumeric = 23,        // fewer than 10 characters, or a part not a number
    MonthOutOfRange = 24,   // a month outside 1-12
    DayOutOf31 = 25,        // a day outside 1-31
    DayOutOfFebruary = 26,  // February: 1-29 in every year
    DayOutOf30 = 27,        // April, June, September, November
};

DateFault TypedDateFault(std::string_view text);
// The date of a text without a fault.
std::optional<DateRecord> TypedDate(std::string_view text);

}  // namespace store
