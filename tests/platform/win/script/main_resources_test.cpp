#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/win/frame_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"
#include "tests/platform/win/script/session_resources.h"
#include "tests/support/test_name.h"

namespace win {
namespace {

TEST(MainResources, CaptionStrings) {
    script::testing::EnsureResources();
    EXPECT_EQ(LoadString(5), "Warning!");
    EXPECT_EQ(LoadString(6), "Action?");
    EXPECT_EQ(LoadString(7), "Termination!");
    EXPECT_EQ(LoadString(9), "Error");
    EXPECT_EQ(LoadString(11), "Notification");
}

TEST(MainResources, MainMenuHoldsEveryCommand) {
    script::testing::EnsureResources();
    const MenuTemplate* source = Resources::Instance().FindMenu("dwmain");
    ASSERT_NE(source, nullptr);
    const Menu menu(*source);
    for (CommandId id : {110, 105, 117, 101, 102, 103, 104, 106, 140, 116, 6, 8, 208, 209, 210, 211, 212, 214,
                         213, 9, 5, 7, 195, 108, 194, 196, 10, 107, 109, 111, 112}) {
        EXPECT_NE(menu.Find(id), nullptr) << id;
    }
    EXPECT_EQ(menu.Find(130), nullptr);  // Move as an accelerator only
    EXPECT_EQ(menu.Find(196)->text, "Edit\tCtrl+E");
    EXPECT_EQ(menu.Items().size(), 6u);
    EXPECT_FALSE(menu.Items()[4].isPopup);  // Options is an item of the bar itself
}

class MainFrame : public FrameWindow {
public:
    MainFrame() : FrameWindow("DiskWrgt", "Diskwright") {}
    std::vector<CommandId> commands;
    void Command(CommandId id, Notification n) override {
        if (n == Notification::FromAccelerator) commands.push_back(id);
    }
    void KeyDown(Key, std::uint8_t scanCode, Modifiers) override {
        Message next;
        if (scanCode == 28) PeekMessage(next, Handle(), true);
    }
};

struct KeyCase {
    const char* key;
    int command;  // -1: none
};

using dw::test::TestNameOf;

void PrintTo(const KeyCase& c, std::ostream* out) { *out << TestNameOf(c.key); }

class MainAccelerators : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MainAccelerators, KeyGivesItsCommand) {
    script::testing::EnsureResources();
    MainFrame frame;
    ASSERT_TRUE(frame.Create("DWMAIN"));
    ASSERT_TRUE(frame.LoadAccelerators("DWACCEL"));
    frame.UserKey(ParseKeyName(GetParam().key).value());
    MessageQueue::Instance().DeliverAll();
    if (GetParam().command < 0) {
        EXPECT_TRUE(frame.commands.empty());
    } else {
        EXPECT_EQ(frame.commands, (std::vector<CommandId>{static_cast<CommandId>(GetParam().command)}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MainAccelerators,
    ::testing::Values(KeyCase{"Alt+x", 116}, KeyCase{"Alt+X", 116}, KeyCase{"Alt+o", 10}, KeyCase{"Ctrl+L", 9},
                      KeyCase{"Ctrl+S", 108}, KeyCase{"Alt+1", 208}, KeyCase{"Alt+5", 212}, KeyCase{"Alt+6", 214},
                      KeyCase{"Alt+7", 213}, KeyCase{"Alt+d", 101}, KeyCase{"Alt+e", 102}, KeyCase{"Ctrl+E", 196},
                      KeyCase{"Alt+m", 130}, KeyCase{"Alt+M", 130}, KeyCase{"Alt+f", 5}, KeyCase{"Alt+p", 7},
                      KeyCase{"Alt+g", 6}, KeyCase{"Alt+i", 8}, KeyCase{"Ctrl+V", 162}, KeyCase{"Alt+c", 105},
                      KeyCase{"Ctrl+C", 194}, KeyCase{"Alt+v", 106}, KeyCase{"Alt+V", 106}, KeyCase{"Alt+n", 110},
                      KeyCase{"Alt+k", 103}, KeyCase{"Ctrl+M", 197}, KeyCase{"Alt+t", 104}, KeyCase{"Ctrl+R", 195},
                      KeyCase{"Ctrl+A", 117}, KeyCase{"H", 118}, KeyCase{"Alt+h", 118}, KeyCase{"h", -1},
                      KeyCase{"Enter", -1}, KeyCase{"Alt+H", -1}, KeyCase{"x", -1}));

}  // namespace
}  // namespace win
