#pragma once
// The date search: the typed date and a file's DOS date as the numbers
// year * 10000 + month * 100 + day, and the three comparisons.

#include <cstdint>
#include <string_view>

namespace search {

enum class DateComparison : std::uint8_t { SameDate = 1, After = 2, Before = 3 };

// The number of a date typed as MM/DD/YYYY (already checked): characters
// 1-2 the month, 4-5 the day, 7-10 the year.
std::int32_t TypedDateValue(std::string_view text);

// The number of the date of a packed DOS date and time (date in the high
// word); the time of day plays no part.
std::int32_t FileDateValue(std::uint32_t dateTime);

bool DateMatches(DateComparison comparison, std::int32_t fileDate, std::int32_t searchDate);

}  // namespace search
