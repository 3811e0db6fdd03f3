#include "platform/fat/short_name.h"

#include <algorithm>
#include <string_view>

namespace fat {
namespace {

constexpr std::size_t NameLength = 8;
constexpr std::size_t ExtensionLength = 3;
constexpr std::string_view AllowedPunctuation = "!#$%&'()-@^_`{}~";

std::uint8_t UpperCase(std::uint8_t c)
{
    return (c >= 'a' && c <= 'z') ? std::uint8_t(c - 'a' + 'A') : c;
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A blank inside a name is kept, as DOS keeps it; blanks ending it are padding.
bool FillPart(std::string_view part, std::size_t length, ShortName& name, std::size_t start)
{
    part = TrimTrailingBlanks(part);
    for (std::size_t i = 0; i < part.size(); ++i) {
        std::uint8_t c = UpperCase(std::uint8_t(part[i]));
        if (c != ' ' && !IsNameCharacter(c))
            return false;
        if (i < length)
            name[start + i] = c;
    }
    return true;
}

// A stored part is valid when it holds name characters and blanks: a blank
// inside a name ("MY FILE") is allowed on FAT, only a leading one is not.
bool IsValidStoredPart(const std::uint8_t* part, std::size_t length, bool allowLowerCase)
{
    for (std::size_t i = 0; i < length; ++i) {
        std::uint8_t c = part[i];
        if (c != ' ' && !IsNameCharacter(allowLowerCase ? UpperCase(c) : c))
            return false;
    }
    return true;
}

std::string Trimmed(const std::uint8_t* bytes, std::size_t length)
{
    std::string text(reinterpret_cast<const char*>(bytes), length);
    return std::string(TrimTrailingBlanks(text));
}

}  // namespace

bool IsNameCharacter(std::uint8_t c)
{
    if (c >= 128)
        return true;
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return AllowedPunctuation.find(char(c)) != std::string_view::npos;
}

bool ParseShortName(std::string_view component, ShortName& name)
{
    name.fill(' ');
    std::size_t period = component.find('.');
    std::string_view base = component.substr(0, period);
    std::string_view extension = period == std::string_view::npos ? std::string_view() : component.substr(period + 1);
    if (extension.find('.') != std::string_view::npos)
        return false;
    if (TrimTrailingBlanks(base).empty() || base.front() == ' ')
        return false;
    return FillPart(base, NameLength, name, 0) && FillPart(extension, ExtensionLength, name, NameLength);
}

bool IsValidStoredName(const ShortName& name)
{
    if (name[0] == ' ')
        return false;
    // Lower-case letters are no damage: other systems write them, DOS reads them.
    return IsValidStoredPart(name.data(), NameLength, true) &&
           IsValidStoredPart(name.data() + NameLength, ExtensionLength, true);
}

bool IsValidStoredLabel(const ShortName& name)
{
    for (std::uint8_t c : name) {
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c == '/' || c == '\\' || c == '*' || c == '?' || c == ':')
            return false;
    }
    return name[0] != ' ';
}

bool IsDotEntry(const ShortName& name)
{
    return name[0] == '.' && std::all_of(name.begin() + 1, name.end(), [](std::uint8_t c) { return c == ' '; });
}

bool IsDotDotEntry(const ShortName& name)
{
    return name[0] == '.' && name[1] == '.' &&
           std::all_of(name.begin() + 2, name.end(), [](std::uint8_t c) { return c == ' '; });
}

bool SameName(const ShortName& a, const ShortName& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCase(a[i]) != UpperCase(b[i]))
            return false;
    }
    return true;
}

std::string SearchName(const ShortName& name)
{
    std::string base = Trimmed(name.data(), NameLength);
    std::string extension = Trimmed(name.data() + NameLength, ExtensionLength);
    return extension.empty() ? base : base + "." + extension;
}

std::string LabelSearchName(const ShortName& label)
{
    std::string whole = Trimmed(label.data(), label.size());
    if (whole.size() <= NameLength)
        return whole;
    return whole.substr(0, NameLength) + "." + whole.substr(NameLength);
}

}  // namespace fat
