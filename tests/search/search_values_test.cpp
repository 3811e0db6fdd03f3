// How the searches read their texts: the case-blind substring, the number
// of the space search, its line, and the dates of the date search.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/text_compare.h"
#include "search/date_value.h"
#include "search/list_order.h"
#include "search/search_text.h"
#include "search/space_value.h"
#include "search_catalogue.h"

namespace search {
namespace {

TEST(SearchText, SubstringIgnoringTheCaseOfAsciiLettersOnly) {
    struct Case {
        const char* field;
        const char* target;
        bool found;
    } cases[] = {
        {"Library One", "li", true},  {"Unlimited", "li", true},    {"Bin", "li", false},
        {"README.TXT", "me.t", true}, {"README.TXT", "", false},    {"AB", "abc", false},
        {"A*B", "*", true},           {"AXB", "a?b", false},        {"\xC4pfel", "\xE4", false},
        {"Word ", "word ", true},     {"Words", "word ", false},    {"AAB", "ab", true},
        {"aXaXaB", "ab", true},       {"BA", "ab", false},          {"12.TXT", ".t", true},
        // Fields longer than a file name (comments, directories) take another way.
        {"Comment of the letters to Aunt Mabel", "MABEL", true},
        {"Comment of the letters to Aunt Mabe", "mabel", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "AB", true},
        {" :\\PROGRAMS\\UTIL\\OLD\\ARCHIVE", "util\\o", true},
        {"\xC4pfel und Birnen vom Markt am Platz", "\xE4pfel", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ContainsText(c.field, LowerCase(c.target)), c.found) << c.field << " / " << c.target;
}

TEST(FieldContainsText, AnswersAsTheFieldsTextWould) {
    // Fields of 13 and 12 bytes with and without their zero, what follows
    // the field in the record (never part of its text), targets at both
    // ends, repeated first characters, blanks and bytes above 127.
    struct Case {
        std::string bytes;  // the slot's first bytes, zeros after them
        std::size_t width;
    } fields[] = {
        {"README.TXT", 13}, {std::string("QZQZ.QZ\0QQQQQQQQ", 16), 13}, {"ABCDEFGHIJKLMNOP", 13},
        {"ABCDEFGHIJKLMNOP", 12}, {"qqqqqqqqqqqq", 13}, {"A", 13}, {"", 13}, {"DW00314 ZQ", 12},
        {"\xC4PFEL.DOC", 13}, {"Q Z.BAT", 13}, {"XXXXXXXXXXXXQZ", 13},
    };
    const char* targets[] = {"qz", "q", "z", "readme.txt", "readme.txtx", "abcdefghijkl", "abcdefghijklm",
                             "m", "l", "qqq", "zq", " ", "\xc4", "\xe4", "dw00314 zq", ".", "p"};
    for (const Case& field : fields) {
        std::array<unsigned char, 16> slot{};
        std::memcpy(slot.data(), field.bytes.data(), std::min(field.bytes.size(), slot.size()));
        const auto* text = reinterpret_cast<const char*>(slot.data());
        const std::string_view fieldText(text, strnlen(text, field.width - 1));
        for (const char* target : targets)
            EXPECT_EQ(FieldContainsText(slot, field.width, target), ContainsText(fieldText, target))
                << field.bytes << " / " << target;
    }
}

TEST(ListOrder, IsTheSortedListsOwnOrderWithEqualTextsAsGiven) {
    // Texts alike in their first 24 characters and told apart after them,
    // one the start of another, case differences, equal texts and bytes
    // above 127.
    const std::string longer(24, 'a');
    const std::vector<std::string> texts = {
        longer + "b", longer + "A", longer, "Bin\tLinen", "bin\tlinen", "Box\tSpare", longer + "ab",
        "0000512\tGames", "0000512\tGAMES", "\xC4rger", "Zebra", "", "box\tSpare", longer + "a",
    };
    std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<std::size_t> expected(texts.size());
    std::iota(expected.begin(), expected.end(), std::size_t(0));
    std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
        return win::detail::CompareNoCase(texts[a], texts[b]) < 0;
    });
    EXPECT_EQ(ListOrder(views), expected);
}

TEST(SpaceValue, NumbersBlanksAndTextsThatAreNoNumbers) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},          {"512", 512},      {"  4096", 4096},         {"", 0},
        {"1.44", 0},       {"1,000", 0},      {"12 ", 0},               {"-5", -5},
        {"+7", 7},         {"2147483647", 2147483647},                 {"2147483648", 2147483647},
        {"9999999999", 2147483647},          {"-9999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SpaceSearchValue(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(HasLetter("12a"));
    EXPECT_FALSE(HasLetter("1.44"));
}

TEST(SpaceValue, LinePadsTheFreeSpaceWithZerosToSevenDigits) {
    EXPECT_EQ(FreeSpaceLine(512, "Letters"), "0000512\tLetters");
    EXPECT_EQ(FreeSpaceLine(1457664, "Full"), "1457664\tFull");
    EXPECT_EQ(FreeSpaceLine(0, "Empty"), "0000000\tEmpty");
    EXPECT_EQ(FreeSpaceLine(12345678, "Big"), "12345678\tBig");
    EXPECT_EQ(FreeSpaceLine(-5, "Damaged"), "00000-5\tDamaged");
}

TEST(DateValue, TypedAndFileDatesCompareByDayAlone) {
    EXPECT_EQ(TypedDateValue("01/01/1993"), 19930101);
    EXPECT_EQ(TypedDateValue("02-29-1993"), 19930229);
    EXPECT_EQ(FileDateValue(search_test::PackedDate(1993, 1, 1, 23)), 19930101);
    EXPECT_EQ(FileDateValue(search_test::PackedDate(1992, 12, 31)), 19921231);
    const std::int32_t day = 19930101;
    EXPECT_TRUE(DateMatches(DateComparison::SameDate, day, day));
    EXPECT_FALSE(DateMatches(DateComparison::After, day, day));
    EXPECT_FALSE(DateMatches(DateComparison::Before, day, day));
    EXPECT_TRUE(DateMatches(DateComparison::After, 19930102, day));
    EXPECT_TRUE(DateMatches(DateComparison::Before, 19921231, day));
}

}  // namespace
}  // namespace search
