// The keyboard in dialogs: tab order, the default button and Escape, the
// message-filter hook, arrows in groups, mnemonics.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "tests/platform/win/qt/hook_recorder.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

using ScreenDialogKeyboardTest = ScreenFixture;

QWidget* FocusedIn(QWidget& top) { return top.focusWidget(); }

ControlId FocusedControl(const Dialog& dialog, DialogWidget& widget) {
    QWidget* focused = FocusedIn(widget);
    for (const auto& control : dialog.Controls()) {
        ControlPresenter* presenter = widget.PresenterOf(control->Id());
        if (presenter && presenter->FocusWidget() == focused) return control->Id();
    }
    return NoControlId;
}

TEST_F(ScreenDialogKeyboardTest, TabGoesRoundTheTabStopControlsInTemplateOrder) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_EQ(FocusedControl(dialog, widget), 101);  // the first tab stop
    // Not a tab stop: 103, 113, 121; disabled: 557.
    const std::vector<ControlId> expected{102, 112, 120, 181, 182, 141, 1, 2, 556, 101};
    std::vector<ControlId> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(FocusedIn(widget), Qt::Key_Tab);
        visited.push_back(FocusedControl(dialog, widget));
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(dialog.FocusItem(), 101);  // the layer follows the focus
    QTest::keyClick(FocusedIn(widget), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedControl(dialog, widget), 556);
    dialog.Destroy();
}

TEST_F(ScreenDialogKeyboardTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    struct Case {
        const char* name;
        Qt::Key key;
        int result;
    };
    const Case cases[] = {{"QTDLG", Qt::Key_Return, IdOk},
                          {"QTDLG", Qt::Key_Enter, IdOk},
                          {"QTDLG", Qt::Key_Escape, IdCancel},
                          {"NEXTDLG", Qt::Key_Return, 556},  // its default is Next
                          {"NEXTDLG", Qt::Key_Escape, IdCancel}};
    for (const Case& c : cases) {
        ScreenDialog dialog(nullptr, c.name);
        // Pressed inside an edit: the edit does not keep the key.
        const int result = ExecuteWith(dialog, [&] { QTest::keyClick(ControlWidget(dialog, 101), c.key); });
        EXPECT_EQ(result, c.result) << c.name << " key " << c.key;
    }
}

TEST_F(ScreenDialogKeyboardTest, EnterOnAFocusedPushButtonPressesThatButton) {
    ScreenDialog dialog(nullptr);
    const int result = ExecuteWith(dialog, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&WidgetOf(dialog)));
        QWidget* next = ControlWidget(dialog, 556);
        next->setFocus();
        EXPECT_TRUE(qobject_cast<QPushButton*>(next)->isDefault());  // the focused button shows as default
        QTest::keyClick(next, Qt::Key_Return);
    });
    EXPECT_EQ(result, 556);
    ASSERT_FALSE(dialog.commands.empty());
    EXPECT_EQ(dialog.commands.back(), (ScreenDialog::Seen{556, Notification::Clicked}));
}

TEST_F(ScreenDialogKeyboardTest, ClickingTheDefaultButtonEndsTheDialog) {
    ScreenDialog dialog(nullptr);
    const int result = ExecuteWith(dialog, [&] { QTest::mouseClick(ControlWidget(dialog, 1), Qt::LeftButton); });
    EXPECT_EQ(result, IdOk);
}

TEST_F(ScreenDialogKeyboardTest, TheHookSeesF1FirstAndATakenKeyGoesNoFurther) {
    HookLog log;
    HookInstalled hook(log);
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    log.takeF1 = true;
    QTest::keyClick(ControlWidget(dialog, 101), Qt::Key_F1);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].first, DW_FILTER_DIALOG);
    EXPECT_EQ(log.seen[0].second, DW_KEY_F1);
    EXPECT_TRUE(dialog.Exists());
    // Escape passes the hook, then cancels.
    QTest::keyClick(ControlWidget(dialog, 181), Qt::Key_Escape);
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[1].second, static_cast<std::uint16_t>(Key::Escape));
    EXPECT_FALSE(dialog.Exists());
    EXPECT_EQ(dialog.Result(), IdCancel);
}

TEST_F(ScreenDialogKeyboardTest, ArrowsMoveWithinARadioGroupAndCheckAutoRadios) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) { d.CheckRadioButton(112, 113, 112); };
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    ControlWidget(dialog, 112)->setFocus();
    QTest::keyClick(ControlWidget(dialog, 112), Qt::Key_Down);
    EXPECT_EQ(FocusedControl(dialog, widget), 113);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(113));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(112));
    EXPECT_FALSE(ControlWidgetAs<QRadioButton>(dialog, 112)->isChecked());
    QTest::keyClick(ControlWidget(dialog, 113), Qt::Key_Down);  // round to the group's first
    EXPECT_EQ(FocusedControl(dialog, widget), 112);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(112));
    dialog.Destroy();
}

TEST_F(ScreenDialogKeyboardTest, MnemonicOfATextMovesTheFocusToTheNextControl) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    ControlWidget(dialog, 181)->setFocus();
    QTest::keyClick(&widget, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(FocusedControl(dialog, widget), 101);
    dialog.Destroy();
}

TEST_F(ScreenDialogKeyboardTest, ALetterWorksAsAMnemonicWhileAButtonHasTheFocus) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    ControlWidget(dialog, 2)->setFocus();
    QTest::keyClick(ControlWidget(dialog, 2), Qt::Key_M);  // the check box "&MD"
    EXPECT_TRUE(dialog.IsDlgButtonChecked(120));
    EXPECT_EQ(FocusedControl(dialog, widget), 120);
    // In an edit the letter is typed.
    QTest::keyClick(ControlWidget(dialog, 101), Qt::Key_M);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(120));
    EXPECT_EQ(dialog.Edit(101).Text(), "m");
    dialog.Destroy();
}

TEST_F(ScreenDialogKeyboardTest, ProgramMovesTheFocus) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    dialog.SetFocusItem(141);
    EXPECT_EQ(FocusedControl(dialog, widget), 141);
    dialog.Destroy();
}

}  // namespace
}  // namespace win::qt::testing
