// The loops: modal dialogs, message boxes inside handlers, the main loop,
// posted messages, dispatching while the program waits.
#include <QPushButton>

#include "platform/win/frame_window.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/qt/client_area_widget.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/message_box_window.h"
#include "platform/win/qt/modal_blocker.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

using ScreenLoopsTest = ScreenFixture;

constexpr MessageNumber kEndMessage = 0x0400;

// A dialog that ends when it gets kEndMessage, and whose OK asks first.
class AskingDialog : public ScreenDialog {
public:
    AskingDialog() : ScreenDialog(nullptr) {}
    ButtonChoice answer = ButtonChoice::Ok;

protected:
    void PrivateMessage(MessageNumber number, std::uint16_t wordParam, std::int32_t) override {
        if (number == kEndMessage) EndDialog(wordParam);
    }
    void Ok() override {
        answer = MessageBox(this, "Please provide a name.", "Notification", BoxButtons::RetryCancel, BoxIcon::Stop);
        if (answer == ButtonChoice::Cancel) EndDialog(IdCancel);
    }
};

TEST_F(ScreenLoopsTest, AModalDialogEndsByAPostedMessage) {
    AskingDialog dialog;
    dialog.setup = [](ScreenDialog& d) { d.Post(kEndMessage, 77); };
    EXPECT_EQ(ExecuteWith(dialog, [] {}), 77);
}

TEST_F(ScreenLoopsTest, ABoxFromAButtonHandlerRunsInsideTheDialog) {
    AskingDialog dialog;
    const int result = ExecuteWith(dialog, [&dialog] {
        // First Retry: the dialog stays; then Cancel ends it.
        QTimer::singleShot(0, [&dialog] {
            MessageBoxWindow* box = OpenBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->parentWidget(), Backend().DialogWidgetOf(dialog));  // owned by the dialog
            EXPECT_EQ(ModalBlocker::Instance().Innermost(), box);
            box->ButtonFor(ButtonChoice::Retry)->click();
            QTimer::singleShot(0, [&dialog] {
                EXPECT_TRUE(dialog.Exists());
                EXPECT_FALSE(dialog.HasEnded());
                QTimer::singleShot(0, [] { OpenBox()->ButtonFor(ButtonChoice::Cancel)->click(); });
                qobject_cast<QPushButton*>(ControlWidget(dialog, IdOk))->click();
            });
        });
        qobject_cast<QPushButton*>(ControlWidget(dialog, IdOk))->click();
    });
    EXPECT_EQ(result, IdCancel);
    EXPECT_EQ(dialog.answer, ButtonChoice::Cancel);
}

class LoopFrame : public FrameWindow {
public:
    LoopFrame() : FrameWindow("QtLoopFrame", "Diskwright") {}
    std::vector<MessageNumber> seen;
    void PrivateMessage(MessageNumber number, std::uint16_t, std::int32_t) override {
        seen.push_back(number);
        if (number == 0x0401) PostQuitMessage(7);
        if (number == 0x0402) Destroy();
    }
};

TEST_F(ScreenLoopsTest, TheMainLoopEndsOnQuitOrWhenTheWindowIsGone) {
    LoopFrame frame;
    ASSERT_TRUE(frame.Create("QTMENU", ShowState::Normal));
    frame.Post(0x0400);
    frame.Post(0x0401);
    EXPECT_EQ(RunMessageLoop(frame), 7);
    EXPECT_EQ(frame.seen, (std::vector<MessageNumber>{0x0400, 0x0401}));
    frame.Post(0x0402);
    EXPECT_EQ(RunMessageLoop(frame), 0);
    EXPECT_FALSE(frame.Exists());
}

// A key in the main window whose handler runs a modal dialog: the dialog's
// loop must still deliver messages (here the one that ends it).
class KeyDialogFrame : public LoopFrame {
public:
    int result = 0;
    void KeyDown(Key key, std::uint8_t, Modifiers) override {
        if (key != Key::F5) return;
        AskingDialog dialog;
        dialog.setup = [](ScreenDialog& d) { d.Post(kEndMessage, 33); };
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&dialog] { dialog.EndDialog(-99); });
        watchdog.start(10000);
        result = dialog.Execute();
    }
};

TEST_F(ScreenLoopsTest, ADialogRunFromAKeyHandlerStillGetsItsMessages) {
    KeyDialogFrame frame;
    ASSERT_TRUE(frame.Create("QTMENU", ShowState::Normal));
    auto* widget = Backend().FrameWidgetOf(frame);
    QTest::keyClick(&widget->ClientArea(), Qt::Key_F5);
    EXPECT_EQ(frame.result, 33);
    frame.Destroy();
}

// The owner of an open box is destroyed meanwhile (by a posted message).
class VanishingOwner : public ScreenDialog {
public:
    VanishingOwner() : ScreenDialog(nullptr, "NEXTDLG") {}
    void PrivateMessage(MessageNumber number, std::uint16_t, std::int32_t) override {
        if (number == kEndMessage) Destroy();
    }
};

TEST_F(ScreenLoopsTest, ABoxOutlivesItsOwnersWidget) {
    VanishingOwner owner;
    ASSERT_TRUE(owner.Create());
    QPointer<QWidget> ownerWidget = &WidgetOf(owner);
    QTimer::singleShot(0, [&owner] {
        owner.Post(kEndMessage);
        QTimer::singleShot(0, [] {
            Backend().Pump();
            if (MessageBoxWindow* box = OpenBox()) box->ButtonFor(ButtonChoice::Ok)->click();
        });
    });
    EXPECT_EQ(MessageBox(&owner, "Text", "Caption", BoxButtons::Ok, BoxIcon::None), ButtonChoice::Ok);
    EXPECT_FALSE(owner.Exists());
    Settle();
    EXPECT_FALSE(ownerWidget);  // deleted once the box was gone
}

TEST_F(ScreenLoopsTest, AQuitAskedForBeforeTheLoopEndsItAtOnce) {
    LoopFrame frame;
    ASSERT_TRUE(frame.Create("QTMENU", ShowState::Normal));
    PostQuitMessage(4);
    EXPECT_EQ(RunMessageLoop(frame), 4);
    frame.Destroy();
}

TEST_F(ScreenLoopsTest, DispatchingWhileWaitingDeliversPostedMessages) {
    LoopFrame frame;
    ASSERT_TRUE(frame.Create("QTMENU", ShowState::Normal));
    frame.Post(0x0400);
    DispatchWaitingMessages();
    EXPECT_EQ(frame.seen, (std::vector<MessageNumber>{0x0400}));
    frame.Destroy();
}

}  // namespace
}  // namespace win::qt::testing
