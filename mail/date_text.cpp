#include "mail/date_text.h"

#include <charconv>
#include <cstdio>

namespace mail {
namespace {

int NumberOf(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::string Format(unsigned month, unsigned day, unsigned year) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04u", month % 100, day % 100, year % 10000);
    return text;
}

}  // namespace

std::string DateText(const store::DateRecord& date) { return Format(date.month, date.day, date.year); }

std::string DateText(const dos::CalendarDate& date) { return Format(date.month, date.day, date.year); }

store::DateRecord DateOfText(std::string_view text) {
    store::DateRecord date;
    if (text.size() < 10) return date;
    date.month = std::uint8_t(NumberOf(text.substr(0, 2)));
    date.day = std::uint8_t(NumberOf(text.substr(3, 2)));
    date.year = std::uint16_t(NumberOf(text.substr(6, 4)));
    return date;
}

}  // namespace mail
