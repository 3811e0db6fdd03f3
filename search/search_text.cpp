#include "search/search_text.h"

#include <array>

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

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& character : lowered) character = Lower(character);
    return lowered;
}

bool ContainsText(std::string_view field, std::string_view loweredTarget) {
    const std::size_t length = loweredTarget.size();
    if (length == 0 || length > field.size()) return false;
    // Called for every record of a pass: no copy of the field is made.
    for (std::size_t start = 0; start + length <= field.size(); ++start) {
        std::size_t matched = 0;
        while (matched < length && Lower(field[start + matched]) == loweredTarget[matched]) ++matched;
        if (matched == length) return true;
    }
    return false;
}

}  // namespace search
