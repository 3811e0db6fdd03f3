#include "search/search_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace search {
namespace {

constexpr std::array<char, 256> FoldTable() {
    std::array<char, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[std::size_t(code)] = char(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
    return table;
}

constexpr std::array<char, 256> Fold = FoldTable();

char Lower(char character) { return Fold[static_cast<unsigned char>(character)]; }

constexpr std::size_t ShortField = 16;

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& character : lowered) character = Lower(character);
    return lowered;
}

bool ContainsText(std::string_view field, std::string_view loweredTarget) {
    const std::size_t length = loweredTarget.size();
    if (length == 0 || length > field.size()) return false;
    // Called for every record of a pass, and no copy of the field is made.
    const char first = loweredTarget[0];
    const std::size_t lastStart = field.size() - length;
    // A short field (a file name) is walked at once; in a long one the places
    // where the target's first character stands, in either case, are looked
    // up with memchr, and only those are compared.
    if (field.size() <= ShortField) {
        for (std::size_t start = 0; start <= lastStart; ++start) {
            if (Lower(field[start]) != first) continue;
            std::size_t matched = 1;
            while (matched < length && Lower(field[start + matched]) == loweredTarget[matched]) ++matched;
            if (matched == length) return true;
        }
        return false;
    }
    const char upper = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    for (std::size_t start = 0; start <= lastStart; ++start) {
        const char* from = field.data() + start;
        const std::size_t span = lastStart - start + 1;
        const auto* lower = static_cast<const char*>(std::memchr(from, first, span));
        const auto* other = upper != first ? static_cast<const char*>(std::memchr(from, upper, span)) : nullptr;
        const char* found = lower && other ? std::min(lower, other) : lower ? lower : other;
        if (!found) return false;
        start = std::size_t(found - field.data());
        std::size_t matched = 1;
        while (matched < length && Lower(field[start + matched]) == loweredTarget[matched]) ++matched;
        if (matched == length) return true;
    }
    return false;
}

}  // namespace search
