// The shared file-name and date checks of the command dispatch's part of the
// shell (app/checks.h), as tables of typed texts and the box each one gets.

#include <gtest/gtest.h>

#include <string>

#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"
#include "shared/checks.h"
#include "shared/today.h"

namespace tree_test {
namespace {

class ChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
    }

    // The transcript of one check answered with `answer` when a box comes.
    template <class Check>
    std::string Transcript(const std::string& answer, Check check) {
        win::script::ScriptSession session(answer.empty() ? "" : "answer " + answer + "\n");
        const int code = session.Run(check);
        EXPECT_EQ(code, 0) << session.Transcript();
        return session.Transcript();
    }
};

std::string FileNameBox(const std::string& text) {
    return "box caption=\"Invalid File Name\" text=\"" + text + "\" icon=stop buttons=ok beep=1 owner=none -> OK\n";
}

TEST_F(ChecksTest, FileNamesAreCheckedRuleByRuleAndTheFirstFailureIsShown) {
    const std::string tooLong = "The file name can contain only 12 characters including period and extension.";
    const std::string noPeriod = "File name longer than 8 chars. You need a period between the file name and the extension.";
    const std::string baseTooLong = "The file name can contain only 8 characters.";
    const std::string extensionTooLong = "The file extension can contain only 3 characters.";
    const std::string invalid = "The file name and/or extension contains invalid characters: ";
    const std::string periods = "The file name contains more than one period.";
    struct Case {
        std::string name;
        std::string message;  // "" when the name is valid
    } cases[] = {
        {"README.TXT", ""},
        {"A", ""},
        {"LONGNAME", ""},
        {"LONGNAME.TXT", ""},
        {"@!#$%&'(.)-^", ""},
        {"_`{}~.A1", ""},
        {"ABCDEFGH.", ""},
        {"lower.txt", ""},
        {"ABCDEFGHIJKLM", tooLong},
        {"ABCDEFGHI.TX", baseTooLong},
        {"ABCDEFGHI", noPeriod},
        {"AB.CDEF", extensionTooLong},
        {"MY FILE.TXT", invalid + "' '"},
        {"A*B.TXT", invalid + "'*'"},
        {"A+B", invalid + "'+'"},
        {"A,B", invalid + "','"},
        {"A/B", invalid + "'/'"},
        {"A:B", invalid + "':'"},
        {"A;B", invalid + "';'"},
        {"A<B", invalid + "'<'"},
        {"A=B", invalid + "'='"},
        {"A>B", invalid + "'>'"},
        {"A?B", invalid + "'?'"},
        {"A[B]", invalid + "'['"},
        {"A\\B", invalid + "'\\\\'"},
        {"A]B", invalid + "']'"},
        {"A|B", invalid + "'|'"},
        {"AB .TXT", invalid + "' '"},
        {"A\"B", invalid + "'\\\"'"},
        {"A.B.C", periods},
        {"..", periods},
        {"A.B.", periods},
    };
    for (const Case& c : cases) {
        bool valid = true;
        const std::string transcript =
            Transcript(c.message.empty() ? "" : "OK", [&] { valid = shared::CheckFileName(c.name, nullptr); });
        EXPECT_EQ(valid, c.message.empty()) << c.name;
        EXPECT_EQ(transcript, c.message.empty() ? "" : FileNameBox(c.message)) << c.name;
    }
}

TEST_F(ChecksTest, ControlCharactersAndHighCodesAreInvalidInFileNames) {
    for (char c : {'\x01', '\x1f', '\x7f', '\x80', '\xff'}) {
        bool valid = true;
        Transcript("OK", [&] { valid = shared::CheckFileName(std::string("A") + c + "B", nullptr); });
        EXPECT_FALSE(valid) << int(static_cast<unsigned char>(c));
    }
}

std::string DateBox(const std::string& text, const std::string& caption = "Invalid Date",
                    const std::string& answer = "RETRY") {
    return "box caption=\"" + caption + "\" text=\"" + text +
           "\" icon=exclamation buttons=retrycancel beep=0 owner=none -> " + answer + "\n";
}

TEST_F(ChecksTest, DatesAreCheckedAsMonthDayYearWithoutABeep) {
    shared::SetToday({1993, 6, 15, 2});
    const std::string numeric = "Dates must be numeric and in MM/DD/YYYY format.";
    const std::string month = "Month must be numeric in the range 1 to 12.";
    const std::string day31 = "Given the month, the value for day must be from 1 to 31.";
    const std::string february = "February has no more than 29 days.";
    const std::string day30 = "Given the month, the value for day must be from 1 to 30.";
    const std::string year = "Year must be in YYYY format and greater than \\nor equal to the current year.";
    struct Case {
        std::string text;
        bool refusePastYears;
        std::string message;  // "" when valid
        std::string caption = "Invalid Date";
    } cases[] = {
        {"06/15/1993", true, ""},
        {"12/31/1992", false, ""},
        {"01-31.1994", true, ""},  // the separators are not looked at
        {"02/29/1993", true, ""},  // February has 29 days in every year
        {"04/30/1994", true, ""},
        {"6/15/1993", true, numeric},
        {"06/15/1993 12:00", false, ""},  // what follows the year is not looked at
        {" 6/15/1993", false, numeric},
        {"", false, numeric},
        {"AB/15/1993", false, numeric},
        {"06/1X/1993", false, numeric},
        {"06/15/19X3", false, numeric},
        {"00/15/1993", false, month},
        {"13/01/1993", false, month},
        {"01/32/1993", false, day31},
        {"12/00/1993", false, day31},
        {"02/30/1993", false, february},
        {"02/00/1993", false, february},
        {"04/31/1993", false, day30},
        {"11/31/1993", false, day30},
        {"09/31/1993", false, day30},
        {"08/31/1993", false, ""},
        {"12/31/1992", true, year, "Error"},
        {"01/01/1993", true, ""},
        {"03/01/1994", true, ""},
        {"13/01/1992", true, month},  // the month is checked before the year
    };
    for (const Case& c : cases) {
        shared::DateCheck result = shared::DateCheck::Valid;
        const std::string transcript = Transcript(c.message.empty() ? "" : "RETRY",
                                                  [&] { result = shared::CheckDateText(c.text, c.refusePastYears); });
        EXPECT_EQ(result, c.message.empty() ? shared::DateCheck::Valid : shared::DateCheck::Retry) << c.text;
        EXPECT_EQ(transcript, c.message.empty() ? "" : DateBox(c.message, c.caption)) << c.text;
    }
}

TEST_F(ChecksTest, CancelOnADateBoxIsTheResult) {
    shared::DateCheck result = shared::DateCheck::Valid;
    const std::string transcript = Transcript("CANCEL", [&] { result = shared::CheckDateText("13/01/1993", false); });
    EXPECT_EQ(result, shared::DateCheck::Cancel);
    EXPECT_EQ(transcript, DateBox("Month must be numeric in the range 1 to 12.", "Invalid Date", "CANCEL"));
}

TEST(TrimCharTest, TrimsTheCharacterAtTheChosenEnds) {
    using shared::TrimMode;
    struct Case {
        TrimMode mode;
        const char* source;
        const char* expected;
    } cases[] = {
        {TrimMode::Leading, "  Games  ", "Games  "}, {TrimMode::Trailing, "  Games  ", "  Games"},
        {TrimMode::Both, "  Games  ", "Games"},     {TrimMode::Both, " Old  Games ", "Old  Games"},
        {TrimMode::Both, "    ", ""},               {TrimMode::Leading, "", ""},
        {TrimMode::Trailing, "Games", "Games"},
    };
    for (const Case& c : cases) EXPECT_EQ(shared::TrimChar(c.mode, ' ', c.source), c.expected) << c.source;
    EXPECT_EQ(shared::TrimChar(TrimMode::Both, '*', "**A*B**"), "A*B");
}

}  // namespace
}  // namespace tree_test
