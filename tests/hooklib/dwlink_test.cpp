// DWLINK's exports, called as the program calls them: the letter conversion
// of the start-up drive check and the F1 message filter posting help requests.

#include "hooklib/dwlink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/win/frame_window.h"
#include "platform/win/keys.h"
#include "platform/win/message_queue.h"

namespace {

struct LetterCase {
    const char* text;
    int expected;
};

// Spells out what is not a letter or digit, so that every case has its own
// name: "C:\\" is C_Colon_Backslash, "" is Empty.
void PrintTo(const LetterCase& c, std::ostream* out)
{
    std::string name;
    bool spelled = false;
    for (const char* p = c.text; *p != '\0'; ++p) {
        const auto letter = static_cast<unsigned char>(*p);
        const bool plain = letter < 0x80 && std::isalnum(letter);
        if (!name.empty() && (spelled || !plain))
            name += '_';
        spelled = !plain;
        if (plain) {
            name += *p;
        } else if (*p == ':') {
            name += "Colon";
        } else if (*p == '\\') {
            name += "Backslash";
        } else if (*p == ' ') {
            name += "Space";
        } else {
            constexpr char Digits[] = "0123456789ABCDEF";
            name += "Byte";
            name += Digits[letter >> 4];
            name += Digits[letter & 0x0F];
        }
    }
    *out << (name.empty() ? "Empty" : name);
}

class AlphaToIntegerTest : public testing::TestWithParam<LetterCase> {};

TEST_P(AlphaToIntegerTest, LooksAtTheFirstCharacterOnly) {
    EXPECT_EQ(DWALPHATOINTEGER(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Letters, AlphaToIntegerTest,
                         testing::Values(LetterCase{"C:", 67}, LetterCase{"C:\\DISKWRT", 67}, LetterCase{"A", 65},
                                         LetterCase{"Z:\\", 90}, LetterCase{"c", 99}, LetterCase{"a:", 97},
                                         LetterCase{"z", 122}, LetterCase{"1:\\", -2}, LetterCase{"9", -2},
                                         LetterCase{":", -2}, LetterCase{"\\DW", -2}, LetterCase{"", -2},
                                         LetterCase{" C", -2}, LetterCase{"\xC4", -2}));

TEST(AlphaToInteger, NullTextIsNotALetter) { EXPECT_EQ(DWALPHATOINTEGER(nullptr), -2); }

TEST(ExitProcedure, ReturnsOne) { EXPECT_EQ(WEP(0), 1); }

class MessageFilterTest : public testing::Test {
protected:
    void SetUp() override {
        win::MessageQueue::Instance().Clear();
        ASSERT_TRUE(window_.Create("", win::ShowState::Normal, false));
        DWLINKINIT(window_.Handle());
    }
    void TearDown() override {
        DWLINKINIT(0);
        window_.Destroy();
        win::MessageQueue::Instance().Clear();
    }

    static dw_message_record KeyMessage(std::uint16_t number, win::Key key) {
        const win::KeyInput input = win::MakeKeyInput(key);
        dw_message_record record{};
        record.window = 77;
        record.message = number;
        record.word_param = static_cast<std::uint16_t>(input.key);
        record.long_param = win::KeyLongParam(input.scanCode, input.character, false, false, false);
        record.time = 5;
        return record;
    }

    win::FrameWindow window_{"DwLinkTest", "hook test"};
};

TEST_F(MessageFilterTest, F1IsTakenAndPostsTheHelpRequestWithTheHookCode) {
    for (const int code : {DW_FILTER_DIALOG, DW_FILTER_MESSAGEBOX, DW_FILTER_MENU}) {
        dw_message_record record = KeyMessage(DW_MESSAGE_KEYDOWN, win::Key::F1);
        EXPECT_EQ(DWMSGFILTER(static_cast<std::int16_t>(code), 0, &record), 1);
        win::Message posted;
        ASSERT_TRUE(win::PeekMessage(posted, win::NoWindow, true));
        EXPECT_EQ(posted.window, window_.Handle());
        EXPECT_EQ(posted.number, DWLINK_HELP_REQUEST_MESSAGE);
        EXPECT_EQ(posted.wordParam, code);
        EXPECT_EQ(posted.longParam, 0);
        EXPECT_TRUE(win::MessageQueue::Instance().IsEmpty());
    }
}

TEST_F(MessageFilterTest, OtherMessagesPassUntouched) {
    const dw_message_record cases[] = {
        KeyMessage(DW_MESSAGE_KEYDOWN, win::Key::F2),    KeyMessage(DW_MESSAGE_KEYDOWN, win::Key::Enter),
        KeyMessage(DW_MESSAGE_KEYUP, win::Key::F1),      KeyMessage(DW_MESSAGE_CHAR, win::Key::F1),
        KeyMessage(DW_MESSAGE_SYSKEYDOWN, win::Key::F1), KeyMessage(88, win::Key::F1),
    };
    for (const dw_message_record& original : cases) {
        dw_message_record record = original;
        EXPECT_EQ(DWMSGFILTER(DW_FILTER_DIALOG, 0, &record), 0) << "message " << original.message;
        EXPECT_EQ(std::memcmp(&record, &original, sizeof record), 0);
        EXPECT_TRUE(win::MessageQueue::Instance().IsEmpty());
    }
}

TEST_F(MessageFilterTest, NegativeCodesAndMissingRecordsPass) {
    dw_message_record record = KeyMessage(DW_MESSAGE_KEYDOWN, win::Key::F1);
    EXPECT_EQ(DWMSGFILTER(-1, 0, &record), 0);
    EXPECT_EQ(DWMSGFILTER(DW_FILTER_DIALOG, 0, nullptr), 0);
    EXPECT_TRUE(win::MessageQueue::Instance().IsEmpty());
}

TEST_F(MessageFilterTest, InstalledAsTheLayersHookItSwallowsF1InDialogs) {
    dw_set_message_filter(DWMSGFILTER);
    EXPECT_TRUE(win::FilterKey(DW_FILTER_MENU, 77, win::MakeKeyInput(win::Key::F1)));
    EXPECT_FALSE(win::FilterKey(DW_FILTER_MENU, 77, win::MakeKeyInput(win::Key::Down)));
    EXPECT_EQ(win::MessageQueue::Instance().Size(), 1u);
    EXPECT_EQ(dw_remove_message_filter(DWMSGFILTER), 1);
}

}  // namespace
