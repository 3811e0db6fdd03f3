#include "store/typed_date.h"

namespace store {
namespace {

constexpr std::size_t DateLength = 10;  // MM/DD/YYYY

// The number in `digits`, or -1 when one of them is not a digit.
int NumberOf(std::string_view digits) {
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int LastDayOf(int month) {
    switch (month) {
    case 2: return 29;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

}  // namespace

DateFault TypedDateFault(std::string_view text) {
    if (text.size() < DateLength) return DateFault::NotNumeric;
    const int month = NumberOf(text.substr(0, 2));
    const int day = NumberOf(text.substr(3, 2));
    const int year = NumberOf(text.substr(6, 4));
    if (month < 0 || day < 0 || year < 0) return DateFault::NotNumeric;
    if (month < 1 || month > 12) return DateFault::MonthOutOfRange;
    if (day < 1 || day > LastDayOf(month)) {
        return month == 2                ? DateFault::DayOutOfFebruary
               : LastDayOf(month) == 30 ? DateFault::DayOutOf30
                                        : DateFault::DayOutOf31;
    }
    return DateFault::None;
}

std::optional<DateRecord> TypedDate(std::string_view text) {
    if (TypedDateFault(text) != DateFault::None) return std::nullopt;
    return DateRecord{std::uint16_t(NumberOf(text.substr(6, 4))), std::uint8_t(NumberOf(text.substr(0, 2))),
                      std::uint8_t(NumberOf(text.substr(3, 2)))};
}

}  // namespace store
