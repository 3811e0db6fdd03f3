#include <gtest/gtest.h>

#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "platform/win/message_hook.h"
#include "platform/win/message_queue.h"
#include "tests/platform/win/recording_dialog.h"
#include "tests/platform/win/test_dialogs.h"

namespace win {
namespace {

class PrivateFrame : public FrameWindow {
public:
    PrivateFrame() : FrameWindow("PrivateFrame", "Test") {}
    std::vector<Message> received;
    void PrivateMessage(MessageNumber number, std::uint16_t wordParam, std::int32_t longParam) override {
        received.push_back({Handle(), number, wordParam, longParam});
    }
};

uint16_t g_helpWindow = 0;
int g_filterCalls = 0;

// The hook the help library installs: F1 posts the help request 88.
int32_t HelpFilter(int16_t code, uint16_t, dw_message_record* message) {
    ++g_filterCalls;
    if (code >= 0 && message->message == DW_MESSAGE_KEYDOWN && message->word_param == DW_KEY_F1) {
        dw_post_message(g_helpWindow, 88, static_cast<uint16_t>(code), 0);
        return 1;
    }
    return 0;
}

class MessageQueueTest : public testing::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        ASSERT_TRUE(frame_.Create(""));
        g_helpWindow = frame_.Handle();
        g_filterCalls = 0;
    }
    void TearDown() override {
        dw_remove_message_filter(HelpFilter);
        MessageQueue::Instance().Clear();
        ResourceFixture::TearDown();
    }
    PrivateFrame frame_;
};

TEST_F(MessageQueueTest, PostedMessagesArriveInOrder) {
    EXPECT_TRUE(PostMessage(frame_.Handle(), 88, 1, 10));
    EXPECT_EQ(dw_post_message(frame_.Handle(), 200, 2, 20), 1);
    EXPECT_TRUE(frame_.received.empty());
    EXPECT_EQ(MessageQueue::Instance().DeliverAll(), 2u);
    ASSERT_EQ(frame_.received.size(), 2u);
    EXPECT_EQ(frame_.received[0].number, 88);
    EXPECT_EQ(frame_.received[1].wordParam, 2);
    EXPECT_EQ(frame_.received[1].longParam, 20);
}

TEST_F(MessageQueueTest, PostToAMissingWindowFails) {
    EXPECT_FALSE(PostMessage(0x7777, 88, 0, 0));
    EXPECT_EQ(dw_post_message(0, 88, 0, 0), 0);
    EXPECT_TRUE(MessageQueue::Instance().IsEmpty());
}

TEST_F(MessageQueueTest, PeekRemovesOnlyTheNextMessageOfThatWindow) {
    testing::RecordingDialog dialog(&frame_);
    ASSERT_TRUE(dialog.Create());
    PostMessage(dialog.Handle(), 300, 0, 0);
    PostMessage(frame_.Handle(), 301, 0, 0);
    PostMessage(frame_.Handle(), 302, 0, 0);
    Message peeked;
    EXPECT_TRUE(PeekMessage(peeked, frame_.Handle(), false));
    EXPECT_EQ(peeked.number, 301);
    EXPECT_EQ(MessageQueue::Instance().Size(), 3u);
    EXPECT_TRUE(PeekMessage(peeked, frame_.Handle(), true));
    EXPECT_EQ(peeked.number, 301);
    MessageQueue::Instance().DeliverAll();
    ASSERT_EQ(frame_.received.size(), 1u);
    EXPECT_EQ(frame_.received[0].number, 302);
    EXPECT_FALSE(PeekMessage(peeked, NoWindow, true));
}

TEST_F(MessageQueueTest, FullQueueRefusesAPost) {
    for (std::size_t i = 0; i < MessageQueue::Capacity; ++i) ASSERT_TRUE(PostMessage(frame_.Handle(), 1, 0, 0));
    EXPECT_FALSE(PostMessage(frame_.Handle(), 1, 0, 0));
}

TEST_F(MessageQueueTest, DestroyedWindowLosesItsMessages) {
    testing::RecordingDialog dialog(&frame_);
    ASSERT_TRUE(dialog.Create());
    PostMessage(dialog.Handle(), 300, 0, 0);
    dialog.Destroy();
    EXPECT_TRUE(MessageQueue::Instance().IsEmpty());
}

TEST_F(MessageQueueTest, HookSwallowsF1InADialogAndPostsTheHelpRequest) {
    EXPECT_EQ(dw_set_message_filter(HelpFilter), nullptr);
    testing::RecordingDialog dialog(&frame_);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.UserKey(MakeKeyInput(Key::F1)));
    MessageQueue::Instance().DeliverAll();
    ASSERT_EQ(frame_.received.size(), 1u);
    EXPECT_EQ(frame_.received[0].number, 88);
    EXPECT_EQ(frame_.received[0].wordParam, DW_FILTER_DIALOG);
    EXPECT_TRUE(dialog.commands.empty());
    // other keys pass the hook: Enter presses the default button
    EXPECT_TRUE(dialog.UserKey(MakeKeyInput(Key::Enter)));
    EXPECT_EQ(dialog.commands.size(), 1u);
    EXPECT_EQ(dialog.commands[0].id, IdOk);
    EXPECT_EQ(g_filterCalls, 2);
}

TEST_F(MessageQueueTest, HookSeesMenuAndMessageBoxKeysWithTheirCodes) {
    dw_set_message_filter(HelpFilter);
    EXPECT_TRUE(FilterKey(DW_FILTER_MENU, frame_.Handle(), MakeKeyInput(Key::F1)));
    EXPECT_TRUE(FilterKey(DW_FILTER_MESSAGEBOX, frame_.Handle(), MakeKeyInput(Key::F1)));
    EXPECT_FALSE(FilterKey(DW_FILTER_MENU, frame_.Handle(), MakeKeyInput(Key::F2)));
    MessageQueue::Instance().DeliverAll();
    ASSERT_EQ(frame_.received.size(), 2u);
    EXPECT_EQ(frame_.received[0].wordParam, DW_FILTER_MENU);
    EXPECT_EQ(frame_.received[1].wordParam, DW_FILTER_MESSAGEBOX);
}

TEST_F(MessageQueueTest, RemovingTheHookStopsIt) {
    dw_set_message_filter(HelpFilter);
    EXPECT_EQ(dw_remove_message_filter(nullptr), 0);
    EXPECT_EQ(dw_remove_message_filter(HelpFilter), 1);
    EXPECT_FALSE(FilterKey(DW_FILTER_DIALOG, frame_.Handle(), MakeKeyInput(Key::F1)));
    EXPECT_EQ(g_filterCalls, 0);
}

}  // namespace
}  // namespace win
