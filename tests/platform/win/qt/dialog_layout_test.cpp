// Dialog units, placement and fonts of dialogs laid out from templates.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>

#include "platform/win/qt/dialog_font.h"
#include "platform/win/qt/list_box_view.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/tabbed_line_delegate.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

using ScreenDialogLayoutTest = ScreenFixture;

TEST_F(ScreenDialogLayoutTest, BaseUnitsComeFromTheDialogFontAsTheEraMeasuredThem) {
    const QFont font = DialogQFont(DialogFont{8, "Helv"});
    EXPECT_EQ(font.pointSize(), 8);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const Size units = Backend().DialogBaseUnits(DialogFont{8, "Helv"});
    EXPECT_EQ(units.width, (letters / 26 + 1) / 2);
    EXPECT_EQ(units.height, metrics.height());
    // A bigger font makes bigger units.
    const Size bigger = Backend().DialogBaseUnits(DialogFont{12, "Helv"});
    EXPECT_GT(bigger.width, units.width);
    EXPECT_GT(bigger.height, units.height);
}

TEST_F(ScreenDialogLayoutTest, DialogAndControlsArePlacedAtTheirConvertedRectangles) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    const Size units = Backend().DialogBaseUnits(dialog.Template()->font);
    auto pixels = [&](int x, int y, int w, int h) {
        return QRect(x * units.width / 4, y * units.height / 8, (x + w) * units.width / 4 - x * units.width / 4,
                     (y + h) * units.height / 8 - y * units.height / 8);
    };
    DialogWidget& widget = WidgetOf(dialog);
    EXPECT_EQ(widget.BaseUnits(), units);
    EXPECT_EQ(widget.size(), pixels(0, 0, 200, 140).size());
    EXPECT_EQ(ControlWidget(dialog, 101)->geometry(), pixels(40, 6, 100, 12));
    EXPECT_EQ(ControlWidget(dialog, 1)->geometry(), pixels(100, 122, 40, 14));
    EXPECT_EQ(ControlWidget(dialog, 112)->geometry(), pixels(6, 56, 40, 10));
    // The controls are written in the dialog's font.
    EXPECT_EQ(ControlWidget(dialog, 101)->font().pointSize(), 8);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Screen Test"));
    dialog.Destroy();
}

TEST_F(ScreenDialogLayoutTest, IconControlShowsItsIconAtItsCorner) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    QLabel* icon = nullptr;
    for (QLabel* label : WidgetOf(dialog).findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) icon = label;
    }
    ASSERT_NE(icon, nullptr);
    const Size units = WidgetOf(dialog).BaseUnits();
    EXPECT_EQ(icon->pos(), QPoint(160 * units.width / 4, 4 * units.height / 8));
    EXPECT_EQ(icon->size(), QSize(32, 32));  // the icon's own size (a stand-in here: the file is missing)
    dialog.Destroy();
}

// Texts and icons share the id -1: a change reaches the widget of the
// control that changed, not the first control of that id.
TEST_F(ScreenDialogLayoutTest, ChangesReachTheirOwnControlAmongControlsSharingAnId) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Settle();
    std::vector<Control*> shared;
    for (const auto& control : dialog.Controls()) {
        if (control->Id() == NoControlId) shared.push_back(control.get());
    }
    ASSERT_EQ(shared.size(), 2u);
    QWidget* label = WidgetOf(dialog).PresenterFor(*shared[0])->Widget();
    QWidget* icon = WidgetOf(dialog).PresenterFor(*shared[1])->Widget();
    ASSERT_NE(label, icon);
    shared[1]->Show(false);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(label->isVisible());
    shared[0]->SetText("Other:");
    EXPECT_EQ(static_cast<QLabel*>(label)->text(), QStringLiteral("Other:"));
    dialog.Destroy();
}

constexpr const char* kTextScript = R"(
TEXTDLG DIALOG 10, 10, 120, 60
STYLE POPUP | CAPTION
CAPTION "Texts"
FONT 8, "Helv"
BEGIN
  LTEXT "", 301, 4, 4, 60, 8
  CTEXT "", 302, 4, 14, 60, 8
  LTEXT "", 303, 4, 24, 60, 24
  LTEXT "", 304, 4, 50, 20, 8
END
)";

// A long text the program puts into a text with room for one line (a PDF
// file's path as the printer's port) takes the free room to its right, ends
// in "..." where that is not enough and is whole in the tip; a text with
// room for more lines wraps.
TEST_F(ScreenDialogLayoutTest, ALongTextInAOneLineTextTakesTheFreeRoomThenEndsInAnEllipsis) {
    ASSERT_FALSE(Resources::Instance().AddScript(kTextScript, "texts.rc"));
    ScreenDialog dialog(nullptr, "TEXTDLG");
    ASSERT_TRUE(dialog.Create());
    const std::string longText = "PDF file on /home/someone/diskwrt/Diskwright-Mail-Labels.pdf";
    for (ControlId id : {301, 302, 303}) dialog.FindControl(id)->SetText(longText);
    Settle();
    for (ControlId id : {301, 302}) {
        auto* label = ControlWidgetAs<QLabel>(dialog, id);
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << id << ": " << label->text().toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << id;
        EXPECT_EQ(label->toolTip(), ToQString(longText)) << id;
    }
    auto* wrapped = ControlWidgetAs<QLabel>(dialog, 303);
    EXPECT_EQ(wrapped->text(), ToQString(longText));
    EXPECT_TRUE(wrapped->wordWrap());
    EXPECT_TRUE(wrapped->toolTip().isEmpty());
    dialog.FindControl(304)->SetText("Somewhat longer");
    auto* widened = ControlWidgetAs<QLabel>(dialog, 304);
    EXPECT_EQ(widened->text(), QStringLiteral("Somewhat longer"));
    EXPECT_GE(widened->width(), widened->fontMetrics().horizontalAdvance(widened->text()));
    EXPECT_LE(widened->geometry().right(), WidgetOf(dialog).width() - 1);
    // A short text again shows as it is.
    dialog.FindControl(301)->SetText("Short");
    EXPECT_EQ(ControlWidgetAs<QLabel>(dialog, 301)->text(), QStringLiteral("Short"));
    EXPECT_TRUE(ControlWidgetAs<QLabel>(dialog, 301)->toolTip().isEmpty());
    dialog.Destroy();
}

constexpr const char* kBoxScript = R"(
BOXDLG DIALOG 10, 10, 200, 60
STYLE POPUP | CAPTION
CAPTION "Boxes"
FONT 8, "Helv"
BEGIN
  AUTOCHECKBOX "Read Only Files", 401, 4, 4, 16, 10, TABSTOP
  AUTOCHECKBOX "Read Only Files", 402, 4, 18, 16, 10, TABSTOP
  LTEXT "Next", -1, 30, 18, 30, 8
  GROUPBOX "", -1, 4, 30, 40, 26
  AUTORADIOBUTTON "Read Only Files", 403, 8, 40, 16, 10, TABSTOP
  AUTOCHECKBOX "Fits", 404, 100, 4, 90, 10, TABSTOP
END
)";

// A check box or radio button whose text needs more room than its template
// gives it (a font narrower than the template's, beside a mark of fixed
// size) reaches right into the free room: up to a neighbour, the frame of its
// group box, or the dialog's edge; never over them.
TEST_F(ScreenDialogLayoutTest, ABoxWhoseTextNeedsMoreRoomTakesTheFreeRoomToItsRight) {
    ASSERT_FALSE(Resources::Instance().AddScript(kBoxScript, "boxes.rc"));
    ScreenDialog dialog(nullptr, "BOXDLG");
    ASSERT_TRUE(dialog.Create());
    Settle();
    const Size units = WidgetOf(dialog).BaseUnits();
    const auto x = [&](int dialogUnits) { return dialogUnits * units.width / 4; };
    const QRect free = ControlWidget(dialog, 401)->geometry();
    EXPECT_GT(free.width(), x(16)) << "widened";
    EXPECT_LE(free.right(), WidgetOf(dialog).width() - 1);
    const QRect beside = ControlWidget(dialog, 402)->geometry();
    EXPECT_GT(beside.width(), x(16));
    EXPECT_LT(beside.right(), x(30)) << "clear of the text beside it";
    const QRect inside = ControlWidget(dialog, 403)->geometry();
    EXPECT_GT(inside.width(), x(16));
    EXPECT_LT(inside.right(), x(44) - 2) << "clear of its group box's frame";
    EXPECT_EQ(ControlWidget(dialog, 404)->geometry().width(), x(190) - x(100)) << "a text that fits keeps its rectangle";
    dialog.Destroy();
}

TEST_F(ScreenDialogLayoutTest, ListBoxHeightIsCutToWholeLinesUnlessNoIntegralHeight) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    auto* integral = ControlWidgetAs<ListBoxView>(dialog, 181);
    ASSERT_NE(integral, nullptr);
    const int row = integral->Delegate().RowHeight();
    const int frame = 2 * integral->frameWidth();
    EXPECT_EQ((integral->height() - frame) % row, 0);
    EXPECT_LE(integral->height(), ToQRect(dialog.List(181).PixelRect()).height());
    auto* free = ControlWidgetAs<ListBoxView>(dialog, 182);
    EXPECT_EQ(free->height(), ToQRect(dialog.List(182).PixelRect()).height());
    dialog.Destroy();
}

TEST_F(ScreenDialogLayoutTest, ProgramMovesTheDialog) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    const Rect rect = dialog.WindowRect();
    dialog.MoveWindow(rect.Offset(30, 12));
    EXPECT_EQ(WidgetOf(dialog).pos(), QPoint(rect.left + 30, rect.top + 12));
    EXPECT_EQ(WidgetOf(dialog).size(), QSize(rect.Width(), rect.Height()));
    dialog.Destroy();
}

// Placed partly off the screen (beside a dialog near the right edge), a
// dialog comes in far enough to show whole.
TEST_F(ScreenDialogLayoutTest, ADialogPlacedPartlyOffTheScreenComesOnToIt) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Settle();
    const QRect screen = WidgetOf(dialog).screen()->availableGeometry();
    const Rect rect = dialog.WindowRect();
    struct Case {
        int x;
        int y;
        QPoint expected;
    };
    const int width = rect.Width();
    const int height = rect.Height();
    const QSize frame = WidgetOf(dialog).frameGeometry().size();  // with the caption
    const Case cases[] = {
        {screen.right() - 20, 40, {screen.right() + 1 - frame.width(), 40}},
        {40, screen.bottom() - 5, {40, screen.bottom() + 1 - frame.height()}},
        {-30, -10, {screen.left(), screen.top()}},
        {50, 60, {50, 60}},
    };
    for (const Case& c : cases) {
        dialog.MoveWindow(Rect{c.x, c.y, c.x + width, c.y + height});
        EXPECT_EQ(WidgetOf(dialog).pos(), c.expected) << c.x << "," << c.y;
    }
    dialog.Destroy();
}

TEST_F(ScreenDialogLayoutTest, MinimisingAModelessDialogKeepsItsChangedTitle) {
    ScreenDialog dialog(nullptr, "NEXTDLG");
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    EXPECT_TRUE(widget.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    dialog.ShowWindow(ShowState::Minimized);
    dialog.SetTitle("GAMES");
    EXPECT_TRUE(widget.isMinimized());
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("GAMES"));
    dialog.ShowWindow(ShowState::Normal);
    EXPECT_FALSE(widget.isMinimized());
    EXPECT_TRUE(widget.isVisible());
    dialog.Destroy();
}

TEST_F(ScreenDialogLayoutTest, UserMinimisingADialogRunsItsSystemCommand) {
    class TitledDialog : public ScreenDialog {
    public:
        TitledDialog() : ScreenDialog(nullptr, "NEXTDLG") {}
        void SystemCommand(SystemCommandKind kind) override {
            SetTitle(kind == SystemCommandKind::Minimize ? "GAMES" : "Next");
            DefaultSystemCommand(kind);
        }
    } dialog;
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    widget.showMinimized();
    Settle();
    EXPECT_EQ(dialog.GetShowState(), ShowState::Minimized);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("GAMES"));
    widget.showNormal();
    Settle();
    EXPECT_EQ(dialog.GetShowState(), ShowState::Normal);
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Next"));
    dialog.Destroy();
}

TEST_F(ScreenDialogLayoutTest, ADialogPaintsOverItsBackground) {
    class PaintingDialog : public ScreenDialog {
    public:
        PaintingDialog() : ScreenDialog(nullptr, "NEXTDLG") {}
        void Paint(DeviceContext& dc, const Rect&) override {
            dc.SelectPen({PenStyle::Solid, 1, {255, 0, 0}});
            dc.MoveTo({100, 60});
            dc.LineTo({140, 60});
        }
    } dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.Invalidate(true);
    const QImage picture = WidgetOf(dialog).grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    EXPECT_EQ(picture.pixel(QPoint(120, 60) * ratio), qRgb(255, 0, 0));
    EXPECT_NE(picture.pixel(QPoint(120, 62) * ratio), qRgb(255, 0, 0));
    dialog.Destroy();
}

TEST_F(ScreenDialogLayoutTest, ADialogOutlivesTheDialogThatOwnedIt) {
    ScreenDialog owner(nullptr);
    ASSERT_TRUE(owner.Create());
    ScreenDialog owned(&owner, "QTDLG");
    ASSERT_TRUE(owned.Create());
    EXPECT_EQ(WidgetOf(owned).parentWidget(), &WidgetOf(owner));
    owner.Destroy();
    Settle();
    ASSERT_NE(Backend().DialogWidgetOf(owned), nullptr);
    EXPECT_TRUE(WidgetOf(owned).isVisible());
    owned.SetItemText(101, "still here");
    EXPECT_EQ(ControlWidgetAs<QLineEdit>(owned, 101)->text(), QStringLiteral("still here"));
    owned.Destroy();
}

TEST_F(ScreenDialogLayoutTest, DestroyedDialogHidesItsWidgetAndForgetsIt) {
    ScreenDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    QPointer<QWidget> widget = &WidgetOf(dialog);
    EXPECT_TRUE(widget->isVisible());
    dialog.Destroy();
    EXPECT_EQ(Backend().DialogWidgetOf(dialog), nullptr);
    ASSERT_TRUE(widget);
    EXPECT_FALSE(widget->isVisible());
    Settle();
    EXPECT_FALSE(widget);  // deleted once no input call runs
}

}  // namespace
}  // namespace win::qt::testing
