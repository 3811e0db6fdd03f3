// List boxes: tab stops, the selection modes, what the program sets.
#include <QMouseEvent>

#include "platform/win/qt/list_box_model.h"
#include "platform/win/qt/list_box_view.h"
#include "platform/win/qt/tabbed_line_delegate.h"
#include "platform/win/qt/tabbed_text.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

using ScreenListBoxTest = ScreenFixture;

TEST(ScreenTabbedTextTest, TabsMoveToTheNextStopRightOfTheText) {
    // Every character is 5 pixels wide.
    auto width = [](const QString& text) { return static_cast<int>(text.size()) * 5; };
    struct Case {
        const char* line;
        std::vector<int> stops;
        std::vector<int> expectedX;
    };
    const Case cases[] = {
        {"A\tB", {}, {0, 48}},                    // no stops: the default distance
        {"A\tB\tC", {30}, {0, 30, 60}},           // one stop: that distance again and again
        {"ABCDEFG\tB", {30}, {0, 60}},            // text past a stop goes to the next one
        {"A\tB\tC\tD", {20, 50}, {0, 20, 50, 96}},  // past the last stop: the default distance
        {"\tB", {20, 50}, {20}},
        {"A\t\tC", {20, 50}, {0, 50}},
    };
    for (const Case& c : cases) {
        const auto pieces = LayOutTabbedLine(QString::fromLatin1(c.line), c.stops, 48, width);
        std::vector<int> xs;
        for (const auto& piece : pieces) xs.push_back(piece.x);
        EXPECT_EQ(xs, c.expectedX) << c.line;
    }
    EXPECT_EQ(TabStopPixels({40, 80}, 6), (std::vector<int>{60, 120}));
}

TEST_F(ScreenListBoxTest, TabStopsAreDialogUnitsOfTheDialogFont) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) {
        d.List(181).SetTabStops({40});
        d.List(181).AddString("A\tB");
    };
    ASSERT_TRUE(dialog.Create());
    auto* view = ControlWidgetAs<ListBoxView>(dialog, 181);
    ASSERT_NE(view, nullptr);
    const int base = WidgetOf(dialog).BaseUnits().width;
    EXPECT_EQ(view->Delegate().TabStopsInPixels(), (std::vector<int>{40 * base / 4}));
    // The line's second piece is painted at the stop: its first dark pixel
    // lies right of the stop.
    const QImage picture = view->viewport()->grab().toImage();
    const QRect line = view->visualRect(view->model()->index(0, 0));
    int firstDarkAfterA = -1;
    const int y0 = line.top(), y1 = line.bottom();
    for (int x = TabbedLineDelegate::TextIndent + base * 2; x < picture.width() && firstDarkAfterA < 0; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (qGray(picture.pixel(x, y)) < 128) {
                firstDarkAfterA = x;
                break;
            }
        }
    }
    EXPECT_GE(firstDarkAfterA, TabbedLineDelegate::TextIndent + 40 * base / 4);
    EXPECT_LE(firstDarkAfterA, TabbedLineDelegate::TextIndent + 40 * base / 4 + base);
    dialog.Destroy();
}

class ListClicks {
public:
    explicit ListClicks(ListBoxView& view) : view_(view) {}
    void Click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view_.viewport(), Qt::LeftButton, modifiers, Centre(row));
    }
    void DoubleClick(int row) { QTest::mouseDClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(row)); }

private:
    QPoint Centre(int row) const { return view_.visualRect(view_.model()->index(row, 0)).center(); }
    ListBoxView& view_;
};

TEST_F(ScreenListBoxTest, ExtendedSelectionWithShiftAndCtrlClicks) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) {
        for (const char* line : {"one", "two", "three", "four"}) d.List(181).AddString(line);
    };
    ASSERT_TRUE(dialog.Create());
    auto* view = ControlWidgetAs<ListBoxView>(dialog, 181);
    ListClicks clicks(*view);
    clicks.Click(0);
    clicks.Click(2, Qt::ShiftModifier);
    EXPECT_EQ(dialog.List(181).GetSelItems(), (std::vector<int>{0, 1, 2}));
    clicks.Click(1, Qt::ControlModifier);
    EXPECT_EQ(dialog.List(181).GetSelItems(), (std::vector<int>{0, 2}));
    clicks.Click(3);
    EXPECT_EQ(dialog.List(181).GetSelItems(), (std::vector<int>{3}));
    // The view paints the control's selection.
    EXPECT_TRUE(view->model()->index(3, 0).data(ListBoxModel::SelectedRole).toBool());
    EXPECT_FALSE(view->model()->index(0, 0).data(ListBoxModel::SelectedRole).toBool());
    EXPECT_EQ(dialog.commands.back(), (ScreenDialog::Seen{181, Notification::SelectionChanged}));
    clicks.DoubleClick(1);
    EXPECT_EQ(dialog.commands.back(), (ScreenDialog::Seen{181, Notification::DoubleClicked}));
    dialog.Destroy();
}

TEST_F(ScreenListBoxTest, KeysMoveAndExtendTheSelection) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) {
        for (const char* line : {"alpha", "beta", "gamma", "delta"}) d.List(181).AddString(line);
    };
    ASSERT_TRUE(dialog.Create());
    auto* view = ControlWidgetAs<ListBoxView>(dialog, 181);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(dialog.List(181).GetSelItems(), (std::vector<int>{0}));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(dialog.List(181).GetSelItems(), (std::vector<int>{0, 1, 2}));
    QTest::keyClick(view, Qt::Key_D);
    EXPECT_EQ(dialog.List(181).GetSelItems(), (std::vector<int>{3}));
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(dialog.List(181).GetSelItems(), (std::vector<int>{0}));
    dialog.Destroy();
}

TEST_F(ScreenListBoxTest, MultipleSelectionTogglesEachLine) {
    ScreenDialog dialog(nullptr);
    dialog.setup = [](ScreenDialog& d) {
        for (const char* line : {"A", "B", "C"}) d.List(182).AddString(line);
    };
    ASSERT_TRUE(dialog.Create());
    auto* view = ControlWidgetAs<ListBoxView>(dialog, 182);
    ListClicks clicks(*view);
    clicks.Click(0);
    clicks.Click(1);
    EXPECT_EQ(dialog.List(182).GetSelItems(), (std::vector<int>{0, 1}));
    clicks.Click(0);
    EXPECT_EQ(dialog.List(182).GetSelItems(), (std::vector<int>{1}));
    // Arrows move the caret only; Space toggles the caret line.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(dialog.List(182).GetSelItems(), (std::vector<int>{1}));
    EXPECT_EQ(view->CaretRow(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(dialog.List(182).GetSelItems(), (std::vector<int>{1, 2}));
    dialog.Destroy();
}

TEST_F(ScreenListBoxTest, ProgramChangesShowInTheView) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    auto* view = ControlWidgetAs<ListBoxView>(dialog, 181);
    EXPECT_EQ(view->model()->rowCount(), 0);
    for (int i = 0; i < 30; ++i) dialog.List(181).AddString("line " + std::to_string(100 + i));
    EXPECT_EQ(view->model()->rowCount(), 30);
    dialog.List(181).SetSel(true, 5);
    EXPECT_TRUE(view->model()->index(5, 0).data(ListBoxModel::SelectedRole).toBool());
    dialog.List(181).SetTopIndex(20);
    Settle();
    EXPECT_EQ(view->indexAt(QPoint(2, 2)).row(), 20);
    dialog.List(181).SetHorizontalExtent(400);
    EXPECT_EQ(view->sizeHintForIndex(view->model()->index(0, 0)).width(), 400);
    dialog.List(181).ResetContent();
    EXPECT_EQ(view->model()->rowCount(), 0);
    dialog.Destroy();
}

}  // namespace
}  // namespace win::qt::testing
