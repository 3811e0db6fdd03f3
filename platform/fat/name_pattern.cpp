#include "platform/fat/name_pattern.h"

#include "platform/fat/short_name.h"

namespace fat {
namespace {

std::uint8_t UpperCase(std::uint8_t c)
{
    return (c >= 'a' && c <= 'z') ? std::uint8_t(c - 'a' + 'A') : c;
}

bool FillPart(std::string_view part, std::size_t length, ShortName& pattern, std::size_t start)
{
    while (!part.empty() && part.back() == ' ')
        part.remove_suffix(1);
    std::size_t position = 0;
    for (char raw : part) {
        std::uint8_t c = UpperCase(std::uint8_t(raw));
        if (c == '*') {
            for (; position < length; ++position)
                pattern[start + position] = '?';
            continue;
        }
        if (c != '?' && !IsNameCharacter(c))
            return false;
        if (position < length)
            pattern[start + position++] = c;
    }
    return true;
}

}  // namespace

std::optional<NamePattern> NamePattern::Parse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    NamePattern result;
    result.pattern_.fill(' ');
    std::size_t period = text.find('.');
    std::string_view base = text.substr(0, period);
    std::string_view extension = period == std::string_view::npos ? std::string_view() : text.substr(period + 1);
    if (extension.find('.') != std::string_view::npos || base.empty())
        return std::nullopt;
    if (!FillPart(base, 8, result.pattern_, 0) || !FillPart(extension, 3, result.pattern_, 8))
        return std::nullopt;
    return result;
}

bool NamePattern::Matches(const ShortName& name) const
{
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (pattern_[i] != '?' && pattern_[i] != UpperCase(name[i]))
            return false;
    }
    return true;
}

}  // namespace fat
