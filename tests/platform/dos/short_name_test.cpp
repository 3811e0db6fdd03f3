#include "platform/dos/short_name.h"

#include <gtest/gtest.h>

namespace dos {
namespace {

struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

TEST(SearchPattern, FollowsTheDosWildcardRules)
{
    const PatternCase cases[] = {
        {"README.TXT", "*.*", true},
        {"README", "*.*", true},
        {".", "*.*", true},
        {"..", "*.*", true},
        {"README", "*", true},
        {"README.TXT", "*", false},  // "*" alone means "no extension"
        {"DWLIB.DAT", "DW*.DAT", true},
        {"DWLIB.BAK", "DW*.DAT", false},
        {"DW.DAT", "DW*.DAT", true},
        {"XDW.DAT", "DW*.DAT", false},
        {"A.TXT", "?.TXT", true},
        {"AB.TXT", "?.TXT", false},
        {"A.TXT", "A?.TXT", true},  // "?" also matches the padding
        {"README.TXT", "README.TXT", true},
        {"README.TX", "README.TXT", false},
        {"README.TXT", "READ*.T*", true},
        {"README.TXT", "*E.TXT", true},  // everything after "*" in a part is ignored
        {"FILE.C", "*.", false},
        {"FILE", "*.", true},
        {"DWMARK.DAT", "DWMARK.DAT", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesSearchPattern(c.name, c.pattern), c.matches) << c.name << " vs " << c.pattern;
}

TEST(SearchPattern, PaddedFormIsElevenCharacters)
{
    EXPECT_EQ(PaddedSearchForm("README.TXT"), "README  TXT");
    EXPECT_EQ(PaddedSearchForm("DW*.DAT"), "DW??????DAT");
    EXPECT_EQ(PaddedSearchForm("*.*"), "???????????");
    EXPECT_EQ(PaddedSearchForm(".."), "..         ");
}

TEST(ShortName, TellsValidShortNames)
{
    for (const char* valid :
         {"README.TXT", "readme.txt", "A", "12345678.123", "DW~1.DAT", "X_Y-Z!.{}~", "AUN\x90.TXT", "\xe1\xff.\x80"})
        EXPECT_TRUE(IsValidShortName(valid)) << valid;
    for (const char* invalid : {"", ".bashrc", "123456789.TXT", "A.TEXT", "A.B.C", "my file", "a+b", "a.",
                                "ABCDEFG\x90\x90", "x[1]"})
        EXPECT_FALSE(IsValidShortName(invalid)) << invalid;
}

}  // namespace
}  // namespace dos
