// The main window's keys in the list: the scrolling keys by scan code, and
// Enter, whose character would otherwise reach the Ctrl+M accelerator.

#include <vector>

#include "platform/win/frame_window.h"
#include "platform/win/keys.h"
#include "platform/win/message_queue.h"
#include "tree/lib_node.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

// A main window that gives its keys to the list and writes down the
// commands that reach it.
class KeyWindow final : public win::FrameWindow {
public:
    KeyWindow() : FrameWindow("DwKeyTest", "Keys") {}
    void KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers) override {
        if (tree::RepositoryList* list = tree::TheRepositoryList()) list->KeyDown(key, scanCode, modifiers);
    }
    void Command(win::CommandId id, win::Notification) override { commands.push_back(id); }
    std::vector<win::CommandId> commands;
};

class KeysTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        ASSERT_TRUE(keys_.Create("DWMAIN"));
        ASSERT_TRUE(keys_.LoadAccelerators("DWACCEL"));
        tree::CreateRepositoryList(keys_);
        tree::CreateLibraryCollection();
    }
    void TearDown() override {
        tree::DestroyLibraryCollection();
        tree::DestroyRepositoryList();
        keys_.Destroy();
        TreeTest::TearDown();
    }
    void Press(win::Key key, win::Modifiers modifiers = {}) {
        keys_.UserKey(win::MakeKeyInput(key, modifiers));
        win::MessageQueue::Instance().DeliverAll();
    }

    KeyWindow keys_;
};

TEST_F(KeysTest, EnterReachesNoAcceleratorWhileCtrlMPrintsTheMailLabels) {
    Press(win::Key::Enter);
    EXPECT_TRUE(keys_.commands.empty());
    Press(win::Key('M'), {.control = true});
    EXPECT_EQ(keys_.commands, (std::vector<win::CommandId>{197}));
}

TEST_F(KeysTest, TheArrowAndPageKeysScrollTheList) {
    for (int k = 0; k < 30; ++k) Libraries().InsertLibrary(tree::LibNode::Init("Shelf " + std::to_string(10 + k), "", 0));
    win::RecordingDeviceContext dc;
    List().Paint(dc, keys_.ClientRect());
    ASSERT_TRUE(keys_.IsScrollBarShown());
    const int maximum = keys_.ScrollMax();
    Press(win::Key::Down);
    Press(win::Key::Down);
    EXPECT_EQ(keys_.ScrollPos(), 2);
    Press(win::Key::Up);
    EXPECT_EQ(keys_.ScrollPos(), 1);
    Press(win::Key::PageDown);
    EXPECT_EQ(keys_.ScrollPos(), 1 + (maximum - 1) / 2);
    Press(win::Key::PageUp);
    const int halved = (1 + (maximum - 1) / 2) / 2;
    EXPECT_EQ(keys_.ScrollPos(), halved);
    // The scroll bar keeps the position inside its range.
    for (int k = 0; k <= halved; ++k) Press(win::Key::Up);
    EXPECT_EQ(keys_.ScrollPos(), 0);
    EXPECT_TRUE(keys_.commands.empty());
}

}  // namespace
}  // namespace tree_test
