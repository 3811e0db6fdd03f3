#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/win/script/script_action.h"
#include "tests/support/test_name.h"

namespace win::script {
namespace {

TEST(ScriptParser, ReadsEveryVerb) {
    const auto result = ParseScript(R"(# a comment
dialog newlibdlg          # names are upper-cased
type 101 "Say \"hi\" \\ there"
check 113
uncheck 114
select 141 "B"
selectindex 181 2
deselect 181
dblselect 181 "x"
click 1
answer retry
command 110
command 130 accel
key Ctrl+M
lclick 10 20 shift
rclick 1 2
dblclick 3 4
scroll thumb 5
minimize
move 40 50
insert a: "floppies/letters.img"
eject B
close
)");
    ASSERT_TRUE(result.ok) << result.errorLine << ": " << result.error;
    ASSERT_EQ(result.actions.size(), 22u);
    const auto& a = result.actions;
    EXPECT_EQ(a[0].verb, Verb::Dialog);
    EXPECT_EQ(a[0].name, "NEWLIBDLG");
    EXPECT_EQ(a[0].line, 2);
    EXPECT_EQ(a[1].text, "Say \"hi\" \\ there");
    EXPECT_EQ(a[1].id, 101);
    EXPECT_EQ(a[5].index, 2);
    EXPECT_EQ(a[9].answer, ButtonChoice::Retry);
    EXPECT_FALSE(a[10].accelerator);
    EXPECT_TRUE(a[11].accelerator);
    EXPECT_EQ(a[12].key.character, 13);
    EXPECT_EQ(a[12].key.scanCode, 50);
    EXPECT_TRUE(a[13].shift);
    EXPECT_EQ(a[13].at, (Point{10, 20}));
    EXPECT_EQ(a[16].scroll, ScrollRequest::ThumbPosition);
    EXPECT_EQ(a[16].thumb, 5);
    EXPECT_EQ(a[19].drive, 'A');
    EXPECT_EQ(a[19].text, "floppies/letters.img");
    EXPECT_EQ(a[20].drive, 'B');
    EXPECT_EQ(a[21].verb, Verb::Close);
    EXPECT_EQ(a[21].source, "close");
}

struct BadLine {
    const char* line;
    const char* message;
};

using dw::test::TestNameOf;

void PrintTo(const BadLine& c, std::ostream* out) { *out << TestNameOf(c.message); }

class ScriptParserErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserErrors, StopAtTheLineWithAClearMessage) {
    const std::string text = std::string("dialog X\n") + GetParam().line + "\nclick 1\n";
    const auto result = ParseScript(text);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.errorLine, 2);
    EXPECT_EQ(result.error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParserErrors,
    ::testing::Values(BadLine{"press 1", "unknown verb \"press\""},
                      BadLine{"click one", "expected a number for the id, found \"one\""},
                      BadLine{"click 70000", "the id 70000 is outside 0 to 65535"},
                      BadLine{"click", "missing the id"},
                      BadLine{"click 1 2", "unexpected \"2\" at the end of the line"},
                      BadLine{"type 101 Games", "expected a string in double quotes for the text"},
                      BadLine{"type 101 \"Games", "a string is not closed"},
                      BadLine{"type 101 \"a\\tb\"", "unknown escape \\t"},
                      BadLine{"answer MAYBE", "unknown button \"maybe\" (OK CANCEL YES NO RETRY ABORT IGNORE)"},
                      BadLine{"key F13", "unknown key \"F13\""},
                      BadLine{"command 130 accelerator", "expected accel after the command, found \"accelerator\""},
                      BadLine{"insert AB \"x\"", "expected a drive letter, found \"AB\""},
                      BadLine{"scroll sideways", "unknown scroll request \"sideways\""}));

}  // namespace
}  // namespace win::script
