// Message boxes: buttons, Escape, letters, the hook, the icon.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "platform/win/message_box.h"
#include "platform/win/qt/message_box_window.h"
#include "tests/platform/win/qt/hook_recorder.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

using ScreenMessageBoxTest = ScreenFixture;

// Shows a box and runs `answer` on it from inside its loop.
ButtonChoice Ask(BoxButtons buttons, BoxIcon icon, std::function<void(MessageBoxWindow&)> answer) {
    QTimer::singleShot(0, [answer] {
        MessageBoxWindow* box = OpenBox();
        ASSERT_NE(box, nullptr);
        answer(*box);
    });
    return MessageBox(NoWindow, "Unable to open the file.", "Error", buttons, icon);
}

TEST_F(ScreenMessageBoxTest, ButtonsAnswerWithTheirChoice) {
    const ButtonChoice retry = Ask(BoxButtons::RetryCancel, BoxIcon::Stop, [](MessageBoxWindow& box) {
        EXPECT_TRUE(box.HasIcon());
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Error"));
        ASSERT_NE(box.ButtonFor(ButtonChoice::Retry), nullptr);
        EXPECT_TRUE(box.ButtonFor(ButtonChoice::Retry)->isDefault());
        QTest::mouseClick(box.ButtonFor(ButtonChoice::Retry), Qt::LeftButton);
    });
    EXPECT_EQ(retry, ButtonChoice::Retry);
    const ButtonChoice enter = Ask(BoxButtons::YesNo, BoxIcon::Question, [](MessageBoxWindow& box) {
        QTest::keyClick(box.ButtonFor(ButtonChoice::Yes), Qt::Key_Return);
    });
    EXPECT_EQ(enter, ButtonChoice::Yes);
}

TEST_F(ScreenMessageBoxTest, EscapeChoosesCancelOrTheOnlyButtonAndNothingElse) {
    EXPECT_EQ(Ask(BoxButtons::OkCancel, BoxIcon::Exclamation,
                  [](MessageBoxWindow& box) { QTest::keyClick(box.ButtonFor(ButtonChoice::Ok), Qt::Key_Escape); }),
              ButtonChoice::Cancel);
    EXPECT_EQ(Ask(BoxButtons::Ok, BoxIcon::Information,
                  [](MessageBoxWindow& box) { QTest::keyClick(box.ButtonFor(ButtonChoice::Ok), Qt::Key_Escape); }),
              ButtonChoice::Ok);
    EXPECT_EQ(Ask(BoxButtons::YesNo, BoxIcon::Question,
                  [](MessageBoxWindow& box) {
                      QTest::keyClick(box.ButtonFor(ButtonChoice::Yes), Qt::Key_Escape);
                      EXPECT_FALSE(box.Choice());  // a Yes/No box must be answered
                      box.close();
                      EXPECT_FALSE(box.Choice());
                      QTest::keyClick(box.ButtonFor(ButtonChoice::Yes), Qt::Key_N);  // the letter of No
                  }),
              ButtonChoice::No);
}

TEST_F(ScreenMessageBoxTest, ABoxWithoutIconShowsNone) {
    Ask(BoxButtons::Ok, BoxIcon::None, [](MessageBoxWindow& box) {
        EXPECT_FALSE(box.HasIcon());
        EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("icon")), nullptr);
        box.ButtonFor(ButtonChoice::Ok)->click();
    });
}

TEST_F(ScreenMessageBoxTest, KeysGoToTheHookFirst) {
    HookLog log;
    log.takeF1 = true;
    ButtonChoice choice = ButtonChoice::Ok;
    {
        HookInstalled hook(log);
        choice = Ask(BoxButtons::OkCancel, BoxIcon::Stop, [](MessageBoxWindow& box) {
            QTest::keyClick(box.ButtonFor(ButtonChoice::Ok), Qt::Key_F1);
            EXPECT_FALSE(box.Choice());
            QTest::keyClick(box.ButtonFor(ButtonChoice::Ok), Qt::Key_Escape);
        });
    }
    EXPECT_EQ(choice, ButtonChoice::Cancel);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].first, DW_FILTER_MESSAGEBOX);
}

TEST(ScreenMessageBoxButtonsTest, EachSetShowsItsButtonsInOrder) {
    EXPECT_EQ(ChoicesOf(BoxButtons::RetryCancel), (std::vector<ButtonChoice>{ButtonChoice::Retry, ButtonChoice::Cancel}));
    EXPECT_EQ(ChoicesOf(BoxButtons::AbortRetryIgnore),
              (std::vector<ButtonChoice>{ButtonChoice::Abort, ButtonChoice::Retry, ButtonChoice::Ignore}));
    for (const BoxButtons set : {BoxButtons::Ok, BoxButtons::OkCancel, BoxButtons::YesNo, BoxButtons::RetryCancel,
                                 BoxButtons::YesNoCancel, BoxButtons::AbortRetryIgnore}) {
        for (const ButtonChoice choice : ChoicesOf(set)) EXPECT_TRUE(ButtonsOffer(set, choice));
    }
}

}  // namespace
}  // namespace win::qt::testing
