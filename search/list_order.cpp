#include "search/list_order.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace search {
namespace {

// The list's case folding (std::tolower of each byte), as a table: a long
// list folds millions of characters.
struct FoldTable {
    std::array<unsigned char, 256> folded{};
    FoldTable() {
        for (int code = 0; code < 256; ++code) folded[std::size_t(code)] = static_cast<unsigned char>(std::tolower(code));
    }
    char operator()(char character) const { return char(folded[static_cast<unsigned char>(character)]); }
};

// A line's place in the sort: the start of its text case folded as the list
// folds it, kept beside the index so that most comparisons touch no text.
// The prefix is held as numbers whose order is that of its bytes (the first
// byte the highest), so that it is compared in three steps.
struct SortEntry {
    static constexpr std::size_t PrefixLength = 24;
    static constexpr std::size_t WordLength = sizeof(std::uint64_t);
    std::array<std::uint64_t, PrefixLength / WordLength> prefix{};
    std::size_t index = 0;
};

// Whether a's text goes before b's: the list's order, the case folded.
bool Before(const FoldTable& fold, const SortEntry& a, const SortEntry& b, std::string_view aText,
            std::string_view bText) {
    for (std::size_t word = 0; word < a.prefix.size(); ++word)
        if (a.prefix[word] != b.prefix[word]) return a.prefix[word] < b.prefix[word];
    for (std::size_t at = SortEntry::PrefixLength; at < aText.size() && at < bText.size(); ++at) {
        const auto x = static_cast<unsigned char>(fold(aText[at]));
        const auto y = static_cast<unsigned char>(fold(bText[at]));
        if (x != y) return x < y;
    }
    return aText.size() < bText.size();
}

}  // namespace

std::vector<std::size_t> ListOrder(const std::vector<std::string_view>& texts) {
    const FoldTable fold;
    std::vector<SortEntry> entries(texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string_view text = texts[index];
        for (std::size_t at = 0; at < text.size() && at < SortEntry::PrefixLength; ++at) {
            const auto folded = static_cast<unsigned char>(fold(text[at]));
            entries[index].prefix[at / SortEntry::WordLength] |=
                std::uint64_t(folded) << (8 * (SortEntry::WordLength - 1 - at % SortEntry::WordLength));
        }
        entries[index].index = index;
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        return Before(fold, a, b, texts[a.index], texts[b.index]);
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const SortEntry& entry : entries) order.push_back(entry.index);
    return order;
}

}  // namespace search
