#include <gtest/gtest.h>

#include "platform/win/frame_window.h"
#include "platform/win/message_queue.h"
#include "tests/platform/win/test_dialogs.h"

namespace win {
namespace {

// A main window that writes down its commands and characters; its Enter key
// takes the character that follows out of the queue, as the program's does.
class TestFrame : public FrameWindow {
public:
    TestFrame() : FrameWindow("TestFrame", "Test") {}
    struct Seen {
        CommandId id;
        Notification notification;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> commands;
    std::string typed;
    std::vector<std::uint8_t> scanCodes;
    bool enterSwallowsChar = true;

    void Command(CommandId id, Notification notification) override { commands.push_back({id, notification}); }
    void Char(char c) override { typed += c; }
    void KeyDown(Key, std::uint8_t scanCode, Modifiers) override {
        scanCodes.push_back(scanCode);
        if (scanCode == 28 && enterSwallowsChar) {
            Message next;
            PeekMessage(next, Handle(), true);
        }
    }
};

class AcceleratorTest : public testing::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        ASSERT_TRUE(frame_.Create("TESTMENU"));
        ASSERT_TRUE(frame_.LoadAccelerators("TESTACCEL"));
    }
    void TearDown() override {
        MessageQueue::Instance().Clear();
        ResourceFixture::TearDown();
    }
    void Press(Key key, Modifiers modifiers = {}) {
        frame_.UserKey(MakeKeyInput(key, modifiers));
        MessageQueue::Instance().DeliverAll();
    }
    TestFrame frame_;
};

using Seen = TestFrame::Seen;

TEST_F(AcceleratorTest, CommandTellsMenuFromAccelerator) {
    EXPECT_TRUE(frame_.UserMenuCommand(20));
    Press(Key('O'), {.alt = true});
    EXPECT_EQ(frame_.commands,
              (std::vector<Seen>{{20, Notification::FromMenu}, {20, Notification::FromAccelerator}}));
}

TEST_F(AcceleratorTest, CtrlMIsTheEnterCharacterButEnterTakesItsCharacterAway) {
    Press(Key::Enter);
    EXPECT_TRUE(frame_.commands.empty());
    Press(Key('M'), {.control = true});
    EXPECT_EQ(frame_.commands, (std::vector<Seen>{{197, Notification::FromAccelerator}}));
    EXPECT_EQ(frame_.scanCodes, (std::vector<std::uint8_t>{28, 50}));
}

TEST_F(AcceleratorTest, EnterWithoutTheRemovalWouldReachTheCtrlMAccelerator) {
    frame_.enterSwallowsChar = false;
    Press(Key::Enter);
    EXPECT_EQ(frame_.commands, (std::vector<Seen>{{197, Notification::FromAccelerator}}));
}

TEST_F(AcceleratorTest, CapitalHIsAnAcceleratorAndSmallHIsTyped) {
    Press(Key('H'), {.shift = true});
    Press(Key('H'));
    EXPECT_EQ(frame_.commands, (std::vector<Seen>{{118, Notification::FromAccelerator}}));
    EXPECT_EQ(frame_.typed, "h");
}

TEST_F(AcceleratorTest, AltCharacterDoesNotMatchThePlainOne) {
    Press(Key('O'));
    EXPECT_TRUE(frame_.commands.empty());
    EXPECT_EQ(frame_.typed, "o");
}

TEST_F(AcceleratorTest, KeyAcceleratorMatchesTheKeyItself) {
    Press(Key::F2);
    Press(Key::F2, {.shift = true});
    EXPECT_EQ(frame_.commands, (std::vector<Seen>{{30, Notification::FromAccelerator}}));
}

TEST_F(AcceleratorTest, GrayedMenuItemBlocksItsCommandBothWays) {
    EXPECT_FALSE(frame_.UserMenuCommand(21));
    Press(Key('P'), {.control = true});
    EXPECT_TRUE(frame_.commands.empty());
    frame_.EnableMenuItem(21, MenuItemState::Enabled);
    Press(Key('P'), {.control = true});
    EXPECT_EQ(frame_.commands, (std::vector<Seen>{{21, Notification::FromAccelerator}}));
}

TEST_F(AcceleratorTest, MenuBarAppendAndRemove) {
    EXPECT_FALSE(frame_.UserMenuCommand(160));
    frame_.AppendMenu(160, "Cancel Move");
    EXPECT_TRUE(frame_.UserMenuCommand(160));
    EXPECT_EQ(frame_.MenuBar().Items().back().text, "Cancel Move");
    EXPECT_TRUE(frame_.DeleteMenu(160));
    EXPECT_FALSE(frame_.DeleteMenu(160));
    EXPECT_FALSE(frame_.UserMenuCommand(160));
    EXPECT_FALSE(frame_.EnableMenuItem(999, MenuItemState::Grayed).has_value());
}

TEST_F(AcceleratorTest, ScrollPositionStaysInsideTheRange) {
    frame_.SetScrollRange(0, 4);
    EXPECT_TRUE(frame_.IsScrollBarShown());
    EXPECT_EQ(frame_.SetScrollPos(9), 0);
    EXPECT_EQ(frame_.ScrollPos(), 4);
    frame_.SetScrollPos(-3);
    EXPECT_EQ(frame_.ScrollPos(), 0);
    frame_.SetScrollRange(0, 0);
    EXPECT_FALSE(frame_.IsScrollBarShown());
}

}  // namespace
}  // namespace win
