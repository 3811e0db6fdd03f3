#include "search/search_text.h"

#include <array>

namespace search {
namespace {

char Lower(char character) { return character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character; }

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& character : lowered) character = Lower(character);
    return lowered;
}

bool ContainsText(std::string_view field, std::string_view loweredTarget) {
    if (loweredTarget.empty() || loweredTarget.size() > field.size()) return false;
    // Fields are short (at most 50 characters); lower them on the stack.
    std::array<char, 256> buffer;
    if (field.size() > buffer.size()) return LowerCase(field).find(loweredTarget) != std::string::npos;
    for (std::size_t index = 0; index < field.size(); ++index) buffer[index] = Lower(field[index]);
    return std::string_view(buffer.data(), field.size()).find(loweredTarget) != std::string_view::npos;
}

}  // namespace search
