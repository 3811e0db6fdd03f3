#include "print/file_mask.h"

#include <cctype>

namespace print {
namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool Same(char a, char b) { return Upper(a) == Upper(b); }

struct Parts {
    std::string_view name;
    std::string_view extension;
};

Parts Split(std::string_view text, std::size_t nameLimit, std::size_t extensionLimit) {
    const std::size_t period = text.find('.');
    Parts parts{text.substr(0, period), {}};
    if (period != std::string_view::npos) parts.extension = text.substr(period + 1);
    parts.name = parts.name.substr(0, nameLimit);
    parts.extension = parts.extension.substr(0, extensionLimit);
    return parts;
}

bool MatchWithoutStar(std::string_view mask, std::string_view part) {
    if (mask.size() != part.size()) return false;
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] != '?' && !Same(mask[i], part[i])) return false;
    return true;
}

bool MatchWithStar(std::string_view mask, std::string_view part) {
    if (mask[0] != '*' && (part.empty() || !Same(mask[0], part[0]))) return false;
    std::size_t m = 0;
    std::size_t p = 0;
    bool skipping = false;
    while (m < mask.size()) {
        if (mask[m] == '*') {
            skipping = true;
            ++m;
            continue;
        }
        if (skipping) {
            while (p < part.size() && !Same(part[p], mask[m])) ++p;
            if (p == part.size()) return false;  // the skip did not find its character
            skipping = false;
        } else if (p == part.size() || !Same(mask[m], part[p])) {
            return false;
        }
        ++m;
        ++p;
    }
    if (skipping) p = part.size();  // a trailing "*" takes the rest
    return p == part.size();
}

bool MatchPart(std::string_view mask, std::string_view part) {
    if (mask == "*") return true;
    if (mask.find('*') == std::string_view::npos) return MatchWithoutStar(mask, part);
    return MatchWithStar(mask, part);
}

}  // namespace

std::string CompleteFileMask(std::string_view typed) {
    std::string mask;
    for (const char c : typed) mask += Upper(c);
    if (mask.empty()) return mask;
    const std::size_t period = mask.find('.');
    if (period == std::string::npos) return mask + ".*";
    if (period == 0) mask = std::string("*") + mask;
    if (mask.back() == '.') mask += '*';
    if (mask.size() > MaxFileMaskLength) {
        const Parts parts = Split(mask, 8, 3);
        mask = std::string(parts.name) + "." + std::string(parts.extension);
    }
    return mask;
}

bool MatchFileMask(std::string_view mask, std::string_view fileName) {
    const Parts maskParts = Split(mask, 8, 3);
    const Parts nameParts = Split(fileName, 8, 3);
    return MatchPart(maskParts.name, nameParts.name) && MatchPart(maskParts.extension, nameParts.extension);
}

}  // namespace print
