// The disk labels' file mask: how a typed mask is completed and which names
// it matches.

#include <gtest/gtest.h>

#include "print/file_mask.h"

namespace print {
namespace {

TEST(FileMask, ATypedMaskIsCompletedToNameAndExtension) {
    EXPECT_EQ(CompleteFileMask("letter"), "LETTER.*");
    EXPECT_EQ(CompleteFileMask(".txt"), "*.TXT");
    EXPECT_EQ(CompleteFileMask("LETTER."), "LETTER.*");
    EXPECT_EQ(CompleteFileMask("A*.B?"), "A*.B?");
    EXPECT_EQ(CompleteFileMask("."), "*.*");
    // A completed mask longer than the 12 characters DW.INI keeps drops what
    // matching never reads (beyond 8 + 3), so it means the same after a
    // restart.
    EXPECT_EQ(CompleteFileMask("ABCDEFGHIJK."), "ABCDEFGH.*");
    EXPECT_EQ(CompleteFileMask(".ABCDEFGHIJK"), "*.ABC");
    EXPECT_EQ(CompleteFileMask("ABCDEFGHIJ.K"), "ABCDEFGHIJ.K");
}

TEST(FileMask, MatchesByNameAndExtension) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.TXT", "README.TXT", true},
        {"*.TXT", "README.DOC", false},
        {"*.*", "MAKEFILE", true},
        {"LET*.*", "LETTER.DOC", true},
        {"LET*.*", "LET.DOC", true},     // a trailing * takes the rest, also nothing
        {"LET*.*", "BETTER.DOC", false},
        {"A*B.*", "AXB.C", true},
        {"A*B.*", "AXBYB.C", false},     // the skip stops at the first B
        {"A*B.*", "AB.C", true},
        {"A*B.*", "AXC.C", false},       // the skip finds no B
        {"*B.*", "XB.C", true},
        {"L?TTER.D?C", "letter.doc", true},  // case does not count
        {"L?TTER.DOC", "LETTERS.DOC", false},
        {"L?T*.*", "LETTER.DOC", false},  // beside a *, ? is only a question mark
        {"README.", "README", true},
        {"README.*", "README", true},
        {"README.TXT", "README", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchFileMask(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

}  // namespace
}  // namespace print
