#include "search/date_value.h"

namespace search {
namespace {

std::int32_t Digits(std::string_view text, std::size_t start, std::size_t count) {
    std::int32_t value = 0;
    for (std::size_t index = start; index < start + count && index < text.size(); ++index) {
        const char digit = text[index];
        if (digit >= '0' && digit <= '9') value = value * 10 + (digit - '0');
    }
    return value;
}

}  // namespace

std::int32_t TypedDateValue(std::string_view text) {
    return Digits(text, 6, 4) * 10000 + Digits(text, 0, 2) * 100 + Digits(text, 3, 2);
}

std::int32_t FileDateValue(std::uint32_t dateTime) {
    const std::uint32_t date = dateTime >> 16;
    const std::int32_t year = 1980 + std::int32_t(date >> 9);
    const std::int32_t month = std::int32_t((date >> 5) & 0x0F);
    const std::int32_t day = std::int32_t(date & 0x1F);
    return year * 10000 + month * 100 + day;
}

bool DateMatches(DateComparison comparison, std::int32_t fileDate, std::int32_t searchDate) {
    switch (comparison) {
    case DateComparison::SameDate: return fileDate == searchDate;
    case DateComparison::After: return fileDate > searchDate;
    case DateComparison::Before: return fileDate < searchDate;
    }
    return false;
}

}  // namespace search
