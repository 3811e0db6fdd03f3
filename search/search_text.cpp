#include "search/search_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Whether the target's characters after the first follow at `start`.
bool RestMatches(const char* text, std::size_t start, std::string_view loweredTarget) {
    std::size_t matched = 1;
    while (matched < loweredTarget.size() && Lower(text[start + matched]) == loweredTarget[matched]) ++matched;
    return matched == loweredTarget.size();
}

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
            if (Lower(field[start]) == first && RestMatches(field.data(), start, loweredTarget)) return true;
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
        if (RestMatches(field.data(), start, loweredTarget)) return true;
    }
    return false;
}

bool FieldContainsText(std::span<const unsigned char, 16> slot, std::size_t width, std::string_view loweredTarget) {
    const char* text = reinterpret_cast<const char*>(slot.data());
#if defined(__SSE2__)
    const std::size_t length = loweredTarget.size();
    if (length == 0 || width == 0 || width > slot.size()) return false;
    // The 16 bytes are compared at once: where the zero ends the text, and
    // where the target's first character stands in either case. Most fields
    // hold the character nowhere and are done with there.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot.data()));
    const auto zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
    const auto textLength = std::size_t(std::countr_zero(zeros | 1u << (width - 1)));
    if (length > textLength) return false;
    const char first = loweredTarget[0];
    const char upper = first >= 'a' && first <= 'z' ? char(first - 'a' + 'A') : first;
    const __m128i either = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(first)),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8(upper)));
    auto starts = unsigned(_mm_movemask_epi8(either)) & ((1u << (textLength - length + 1)) - 1);
    for (; starts != 0; starts &= starts - 1)
        if (RestMatches(text, std::size_t(std::countr_zero(starts)), loweredTarget)) return true;
    return false;
#else
    if (width == 0 || width > slot.size()) return false;
    const void* zero = std::memchr(text, 0, width - 1);
    return ContainsText({text, zero ? std::size_t(static_cast<const char*>(zero) - text) : width - 1}, loweredTarget);
#endif
}

}  // namespace search
