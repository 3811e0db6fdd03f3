#include "search/space_value.h"

#include <algorithm>
#include <limits>

namespace search {

bool HasLetter(std::string_view text) {
    for (char character : text)
        if ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')) return true;
    return false;
}

std::int32_t SpaceSearchValue(std::string_view text) {
    std::size_t index = 0;
    while (index < text.size() && (text[index] == ' ' || text[index] == '\t')) ++index;
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) negative = text[index++] == '-';
    if (index == text.size()) return 0;
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; index < text.size(); ++index) {
        const char digit = text[index];
        if (digit < '0' || digit > '9') return 0;
        value = std::min(value * 10 + (digit - '0'), limit);
    }
    if (negative) return std::int32_t(-value);
    return std::int32_t(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

std::string FreeSpaceLine(std::int32_t freeSpace, std::string_view name) {
    // As "%7ld" writes it, with the leading blanks as zeros; a longer number
    // (or a damaged negative one) is written whole.
    const std::string digits = std::to_string(freeSpace);
    const std::size_t zeros = digits.size() < 7 ? 7 - digits.size() : 0;
    std::string line;
    line.reserve(zeros + digits.size() + 1 + name.size());
    line.append(zeros, '0').append(digits).append(1, '\t').append(name);
    return line;
}

}  // namespace search
