// 8.3 names as DOS parses, checks, matches and returns them.

#include <gtest/gtest.h>

#include "platform/fat/name_pattern.h"
#include "platform/fat/short_name.h"

namespace dw::test {
namespace {

fat::ShortName Stored(const char (&text)[12])
{
    fat::ShortName name{};
    std::copy(text, text + 11, name.begin());
    return name;
}

std::string Padded(const fat::ShortName& name)
{
    return std::string(name.begin(), name.end());
}

TEST(ShortName, ParsesAsDosDoes)
{
    struct Case {
        const char* input;
        const char* padded;  // nullptr: refused
    };
    for (Case c : {Case{"README.TXT", "README  TXT"}, Case{"readme.txt", "README  TXT"}, Case{"A", "A          "},
                   Case{"A.B", "A       B  "}, Case{"LONGFILENAME.TEXT", "LONGFILETEX"},
                   Case{"DWMARK.DAT  ", "DWMARK  DAT"}, Case{"NAME.", "NAME       "},
                   Case{"!#$%&'().-@^", "!#$%&'()-@^"}, Case{"{}~_`.X", "{}~_`   X  "},
                   Case{"\xE5NAME", "\xE5NAME      "}, Case{"", nullptr}, Case{".", nullptr}, Case{"..", nullptr},
                   Case{".TXT", nullptr}, Case{"A.B.C", nullptr}, Case{"A B", "A B        "},
                   Case{"MY FILE.TXT", "MY FILE TXT"}, Case{" A", nullptr}, Case{"*.*", nullptr},
                   Case{"A?", nullptr}, Case{"A/B", nullptr}, Case{"A\\B", nullptr}, Case{"A:B", nullptr},
                   Case{"A+B", nullptr}, Case{"A,B", nullptr}, Case{"A;B", nullptr}, Case{"A=B", nullptr},
                   Case{"A[B]", nullptr}, Case{"A|B", nullptr}, Case{"A<B>", nullptr}, Case{"A\"B", nullptr},
                   Case{"A\x01", nullptr}}) {
        fat::ShortName name{};
        bool parsed = fat::ParseShortName(c.input, name);
        EXPECT_EQ(parsed, c.padded != nullptr) << c.input;
        if (parsed && c.padded) {
            EXPECT_EQ(Padded(name), c.padded) << c.input;
        }
    }
}

TEST(ShortName, StoredNamesDosNeverWritesAreDamage)
{
    EXPECT_TRUE(fat::IsValidStoredName(Stored("README  TXT")));
    EXPECT_TRUE(fat::IsValidStoredName(Stored("readme  txt")));
    EXPECT_TRUE(fat::IsValidStoredName(Stored("\xE5" "ABC    TXT")));
    EXPECT_FALSE(fat::IsValidStoredName(Stored(" README TXT")));
    // FAT allows a blank inside a name, only not in front.
    EXPECT_TRUE(fat::IsValidStoredName(Stored("READ ME TXT")));
    EXPECT_TRUE(fat::IsValidStoredName(Stored("README  T T")));
    EXPECT_FALSE(fat::IsValidStoredName(Stored("READ/ME TXT")));
    EXPECT_FALSE(fat::IsValidStoredName(Stored("..\\X    TXT")));
    EXPECT_FALSE(fat::IsValidStoredName(Stored("READ\x00ME TXT")));
    EXPECT_FALSE(fat::IsValidStoredName(Stored(".          ")));
    EXPECT_TRUE(fat::IsDotEntry(Stored(".          ")));
    EXPECT_TRUE(fat::IsDotDotEntry(Stored("..         ")));
    EXPECT_FALSE(fat::IsDotEntry(Stored("..         ")));
    EXPECT_TRUE(fat::IsValidStoredLabel(Stored("MY DISK    ")));
    EXPECT_FALSE(fat::IsValidStoredLabel(Stored("MY/DISK    ")));
    EXPECT_FALSE(fat::IsValidStoredLabel(Stored("           ")));
}

TEST(ShortName, SearchNames)
{
    EXPECT_EQ(fat::SearchName(Stored("README  TXT")), "README.TXT");
    EXPECT_EQ(fat::SearchName(Stored("DIR        ")), "DIR");
    EXPECT_EQ(fat::SearchName(Stored(".          ")), ".");
    EXPECT_EQ(fat::SearchName(Stored("..         ")), "..");
    EXPECT_EQ(fat::SearchName(Stored("A       B  ")), "A.B");
    EXPECT_EQ(fat::SearchName(Stored("MY FILE TXT")), "MY FILE.TXT");
    EXPECT_EQ(fat::LabelSearchName(Stored("MYDISKLABEL")), "MYDISKLA.BEL");
    EXPECT_EQ(fat::LabelSearchName(Stored("ARCHIVE1995")), "ARCHIVE1.995");
    EXPECT_EQ(fat::LabelSearchName(Stored("LETTERS    ")), "LETTERS");
    EXPECT_EQ(fat::LabelSearchName(Stored("EIGHTCHR   ")), "EIGHTCHR");
    EXPECT_EQ(fat::LabelSearchName(Stored("MY DISK 2  ")), "MY DISK .2");
    EXPECT_TRUE(fat::SameName(Stored("README  TXT"), Stored("readme  txt")));
    EXPECT_FALSE(fat::SameName(Stored("README  TXT"), Stored("README  TXX")));
}

TEST(NamePattern, MatchesAsDosMatches)
{
    struct Case {
        const char* pattern;
        const char (&name)[12];
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "README  TXT", true},   {"*.*", "DIR        ", true},  {"*.*", ".          ", true},
        {"*", "DIR        ", true},     {"*", "README  TXT", false},   {"*.TXT", "README  TXT", true},
        {"*.TXT", "README  TX ", false}, {"R*.T?T", "README  TXT", true}, {"?.TXT", "A       TXT", true},
        {"?.TXT", "AB      TXT", false}, {"A?", "A          ", true},  {"A?", "AB         ", true},
        {"DW*.DAT", "DWLIB   DAT", true}, {"DW*.DAT", "DWLIB   BAK", false}, {"dw*.dat", "DWLIB   DAT", true},
        {"README.TXT", "readme  txt", true}, {"R*ME.TXT", "RABBIT  TXT", true}, {"????????.???", "X          ", true},
    };
    for (const Case& c : cases) {
        std::optional<fat::NamePattern> pattern = fat::NamePattern::Parse(c.pattern);
        ASSERT_TRUE(pattern) << c.pattern;
        EXPECT_EQ(pattern->Matches(Stored(c.name)), c.matches) << c.pattern << " / " << c.name;
    }
    for (const char* bad : {"", "A.B.C", "A+B", "A/B", ".X"})
        EXPECT_FALSE(fat::NamePattern::Parse(bad)) << bad;
}

}  // namespace
}  // namespace dw::test
