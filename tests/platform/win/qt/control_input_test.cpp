// What the user does to controls reaches the control objects, and what the
// program sets shows in the widgets.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QScrollBar>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

using ScreenControlInputTest = ScreenFixture;

TEST_F(ScreenControlInputTest, TypingSetsTheTextAndTheModifiedFlag) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) { d.SetItemText(101, "Old"); };
    ASSERT_TRUE(dialog.Create());
    auto* edit = ControlWidgetAs<QLineEdit>(dialog, 101);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Old"));
    EXPECT_FALSE(dialog.Edit(101).IsModified());
    edit->selectAll();
    QTest::keyClicks(edit, "Games");
    EXPECT_EQ(dialog.Edit(101).Text(), "Games");
    EXPECT_TRUE(dialog.Edit(101).IsModified());
    ASSERT_FALSE(dialog.commands.empty());
    EXPECT_EQ(dialog.commands.back(), (ScreenDialog::Seen{101, Notification::Changed}));
    // The program's text clears the flag and shows.
    dialog.SetItemText(101, "Work");
    EXPECT_FALSE(dialog.Edit(101).IsModified());
    EXPECT_EQ(edit->text(), QStringLiteral("Work"));
    dialog.Destroy();
}

TEST_F(ScreenControlInputTest, TypedTextFollowsTheLimitAndTheUpperCaseStyle) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) { d.Edit(101).LimitText(3); };
    ASSERT_TRUE(dialog.Create());
    auto* limited = ControlWidgetAs<QLineEdit>(dialog, 101);
    QTest::keyClicks(limited, "abcdef");
    EXPECT_EQ(dialog.Edit(101).Text(), "abc");
    EXPECT_EQ(limited->text(), QStringLiteral("abc"));
    // The program may set more than the user may type.
    dialog.SetItemText(101, "abcdefgh");
    EXPECT_EQ(limited->text(), QStringLiteral("abcdefgh"));

    auto* upper = ControlWidgetAs<QLineEdit>(dialog, 102);
    QTest::keyClicks(upper, "a1b");
    EXPECT_EQ(dialog.Edit(102).Text(), "A1B");
    EXPECT_EQ(upper->text(), QStringLiteral("A1B"));
    EXPECT_EQ(upper->cursorPosition(), 3);
    dialog.Destroy();
}

TEST_F(ScreenControlInputTest, AProgressBarShowsTheShareDoneAndNeverTakesTheFocus) {
    ScreenDialog dialog(nullptr, "PROGRESSDLG");
    ASSERT_TRUE(dialog.Create());
    auto* bar = ControlWidgetAs<QProgressBar>(dialog, 103);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    // Before any progress the bar is empty, not the toolkit's busy bar.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GT(bar->maximum(), 0);
    struct Case {
        std::uint32_t done, total;
        int value, maximum;
    };
    for (const Case& c : {Case{3, 10, 3, 10}, Case{12, 10, 10, 10}, Case{0, 0, 0, 1}, Case{999, 1000, 999, 1000}}) {
        dialog.Progress(103).SetProgress(c.done, c.total);
        EXPECT_EQ(bar->value(), c.value) << c.done << " of " << c.total;
        EXPECT_EQ(bar->maximum(), c.maximum) << c.done << " of " << c.total;
    }
    dialog.Destroy();
}

TEST_F(ScreenControlInputTest, ReadOnlyAndDisabledEditsRefuseTyping) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.Edit(101).SetReadOnly(true);
    dialog.EnableItem(102, false);
    EXPECT_TRUE(ControlWidgetAs<QLineEdit>(dialog, 101)->isReadOnly());
    EXPECT_FALSE(ControlWidget(dialog, 102)->isEnabled());
    QTest::keyClicks(ControlWidget(dialog, 101), "x");
    EXPECT_EQ(dialog.Edit(101).Text(), "");
    EXPECT_FALSE(dialog.Edit(101).IsModified());
    dialog.Destroy();
}

TEST_F(ScreenControlInputTest, ClicksCheckAutoButtonsAndLeavePlainOnesToTheProgram) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) { d.CheckRadioButton(112, 113, 112); };
    ASSERT_TRUE(dialog.Create());
    auto* black = ControlWidgetAs<QRadioButton>(dialog, 112);
    auto* green = ControlWidgetAs<QRadioButton>(dialog, 113);
    EXPECT_TRUE(black->isChecked());
    QTest::mouseClick(green, Qt::LeftButton);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(113));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(112));
    EXPECT_TRUE(green->isChecked());
    EXPECT_FALSE(black->isChecked());
    // Clicking a checked auto radio button leaves it checked.
    QTest::mouseClick(green, Qt::LeftButton);
    EXPECT_TRUE(green->isChecked());

    auto* md = ControlWidgetAs<QCheckBox>(dialog, 120);
    QTest::mouseClick(md, Qt::LeftButton);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(120));
    EXPECT_TRUE(md->isChecked());

    auto* plain = ControlWidgetAs<QCheckBox>(dialog, 121);
    QTest::mouseClick(plain, Qt::LeftButton);
    EXPECT_FALSE(dialog.IsDlgButtonChecked(121));
    EXPECT_FALSE(plain->isChecked());
    EXPECT_EQ(dialog.commands.back(), (ScreenDialog::Seen{121, Notification::Clicked}));
    dialog.CheckDlgButton(121, true);
    EXPECT_TRUE(plain->isChecked());
    dialog.Destroy();
}

TEST_F(ScreenControlInputTest, DisabledAndHiddenControlsFollowTheProgram) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(ControlWidget(dialog, 557)->isEnabled());
    dialog.EnableItem(557, true);
    EXPECT_TRUE(ControlWidget(dialog, 557)->isEnabled());
    dialog.Button(120).Show(false);
    EXPECT_FALSE(ControlWidget(dialog, 120)->isVisible());
    dialog.SetItemText(1, "&Done");
    EXPECT_EQ(ControlWidgetAs<QAbstractButton>(dialog, 1)->text(), QStringLiteral("&Done"));
    dialog.Destroy();
}

TEST_F(ScreenControlInputTest, DropDownListShowsSortedEntriesAndReportsTheChoice) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) {
        d.Combo(141).AddString("B");
        d.Combo(141).AddString("A");
        d.Combo(141).AddString("C");
        d.Combo(141).SetCurSel(0);
    };
    ASSERT_TRUE(dialog.Create());
    auto* combo = ControlWidgetAs<QComboBox>(dialog, 141);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("A"));
    EXPECT_FALSE(combo->isEditable());
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(dialog.Combo(141).GetCurSel(), 1);
    EXPECT_EQ(dialog.Combo(141).Text(), "B");
    EXPECT_EQ(dialog.commands.back(), (ScreenDialog::Seen{141, Notification::SelectionChanged}));
    dialog.Combo(141).SetCurSel(2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("C"));
    dialog.Destroy();
}

// The open list drops below the box and is as tall as the template leaves
// room for, however many entries it holds (the fifty states of a
// correspondent).
TEST_F(ScreenControlInputTest, DropDownListOpensBelowTheBoxAtTheTemplatesHeight) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) {
        for (int entry = 10; entry < 60; ++entry) d.Combo(141).AddString(std::to_string(entry));
        d.Combo(141).SetCurSel(20);
    };
    ASSERT_TRUE(dialog.Create());
    Settle();
    auto* combo = ControlWidgetAs<QComboBox>(dialog, 141);
    combo->showPopup();
    Settle();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(view->isVisible());
    const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    const QRect list(view->window()->mapToGlobal(QPoint(0, 0)), view->window()->size());
    EXPECT_GE(list.top(), box.bottom()) << "below the box, not over it";
    const Size units = WidgetOf(dialog).BaseUnits();
    const int templateHeight = 60 * units.height / 8;
    EXPECT_LE(list.height(), templateHeight);
    EXPECT_GE(list.height(), 3 * view->sizeHintForRow(0));
    EXPECT_TRUE(view->verticalScrollBar()->isVisible()) << "the other entries are scrolled to";
    combo->hidePopup();
    dialog.Destroy();
}

}  // namespace
}  // namespace win::qt::testing
