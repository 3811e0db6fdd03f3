#include "platform/dos/short_name.h"

#include <cstring>

namespace dos {

bool IsShortNameCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 128)
        return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool IsValidShortName(std::string_view name)
{
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > ShortNameLength)
        return false;
    if (dot != std::string_view::npos && (extension.empty() || extension.size() > ShortExtensionLength))
        return false;
    for (std::string_view part : {base, extension}) {
        for (char c : part) {
            if (!IsShortNameCharacter(c))
                return false;
        }
    }
    return true;
}

namespace {

// Copies one part into `out`, padded with blanks to `width`; "*" fills the
// rest of the part with "?".
void AppendPaddedPart(std::string_view part, std::size_t width, std::string& out)
{
    std::size_t written = 0;
    for (char c : part) {
        if (written == width)
            break;
        if (c == '*') {
            while (written < width) {
                out.push_back('?');
                ++written;
            }
            break;
        }
        out.push_back(c);
        ++written;
    }
    out.append(width - written, ' ');
}

}  // namespace

std::string PaddedSearchForm(std::string_view name)
{
    std::string out;
    out.reserve(ShortNameLength + ShortExtensionLength);
    if (name == "." || name == "..") {
        AppendPaddedPart(name, ShortNameLength, out);
        out.append(ShortExtensionLength, ' ');
        return out;
    }
    const std::size_t dot = name.find('.');
    AppendPaddedPart(name.substr(0, dot), ShortNameLength, out);
    AppendPaddedPart(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1),
                     ShortExtensionLength, out);
    return out;
}

bool MatchesSearchPattern(std::string_view name, std::string_view pattern)
{
    const std::string padded = PaddedSearchForm(name);
    const std::string mask = PaddedSearchForm(pattern);
    for (std::size_t i = 0; i < padded.size(); ++i) {
        if (mask[i] != '?' && mask[i] != padded[i])
            return false;
    }
    return true;
}

bool HasWildcards(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

char ToUpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ToUpperAscii(c);
    return out;
}

}  // namespace dos
