// Windows that stay where the user needs them: a modal box stays above and
// active over what it blocks while the drive bay is used, modeless dialogs
// belong to the main window, Escape is Cancel wherever the focus is,
// fixed-size windows offer no maximise, a dialog
// with a list box grows when the user resizes it, and group boxes keep their
// frame clear of the controls inside.
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>

#include "platform/win/frame_window.h"
#include "platform/win/list_box.h"
#include "platform/win/message_box.h"
#include "platform/win/qt/client_area_widget.h"
#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/drive_bay_widget.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/group_box_frame.h"
#include "platform/win/qt/message_box_window.h"
#include "platform/win/qt/modal_blocker.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

constexpr const char* kGroupScript = R"(
GROUPDLG DIALOG 10, 10, 180, 60
STYLE POPUP | CAPTION | SYSMENU | MODALFRAME
CAPTION "Groups"
FONT 8, "Helv"
BEGIN
  GROUPBOX "Size:", -1, 90, 12, 80, 24
  AUTORADIOBUTTON "3.5", 139, 96, 22, 30, 10, GROUP | TABSTOP
  AUTORADIOBUTTON "5.25", 140, 130, 22, 34, 10
  GROUPBOX "", -1, 8, 4, 76, 26
  AUTORADIOBUTTON "Read", 142, 14, 15, 64, 10, GROUP | TABSTOP
  DEFPUSHBUTTON "OK", 1, 60, 42, 40, 14, GROUP | TABSTOP
END
)";

class StackFrame : public FrameWindow {
public:
    StackFrame() : FrameWindow("QtStackFrame", "Diskwright") {}
    int clicks = 0;
    void LeftButtonDown(Point, KeyState) override { ++clicks; }
};

class ScreenStackingTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        const auto error = Resources::Instance().AddScript(kGroupScript, "stacking_test.rc");
        ASSERT_FALSE(error) << error->Describe();
        ASSERT_TRUE(frame_.Create("QTMENU", ShowState::Normal));
        widget_ = Backend().FrameWidgetOf(frame_);
        ASSERT_NE(widget_, nullptr);
        DriveBayHandlers handlers;
        handlers.drives = [this] {
            return std::vector<DriveBayDrive>{
                {'A', inserted_.empty() ? DriveBayDrive::Content::Empty : DriveBayDrive::Content::Image, inserted_}};
        };
        handlers.insert = [this](char, const std::string& path) {
            inserted_ = path;
            return true;
        };
        SetDriveBayHandlers(handlers);
        Settle();
    }
    void TearDown() override {
        frame_.Destroy();
        SetDriveBayHandlers({});
        ScreenFixture::TearDown();
    }

    StackFrame frame_;
    FrameWindowWidget* widget_ = nullptr;
    std::string inserted_;
};

TEST_F(ScreenStackingTest, ABoxStaysActiveAboveAViewerWhileTheDriveBayIsUsed) {
    // A minimisable modeless dialog, as View Disk is: it belongs to the main window.
    ScreenDialog viewer(nullptr, "NEXTDLG");
    ASSERT_TRUE(viewer.Create());
    DialogWidget& viewerWidget = WidgetOf(viewer);
    EXPECT_EQ(viewerWidget.parentWidget(), widget_);
    EXPECT_TRUE(viewerWidget.windowFlags() & Qt::WindowMinimizeButtonHint);
    Settle();

    bool checked = false;
    Later([&] {
        MessageBoxWindow* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), &viewerWidget);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        const ModalBlocker& blocker = ModalBlocker::Instance();
        EXPECT_TRUE(blocker.IsBlocked(&viewerWidget));
        EXPECT_TRUE(blocker.IsBlocked(&widget_->ClientArea()));
        EXPECT_FALSE(blocker.IsBlocked(&widget_->DriveBay()));
        EXPECT_FALSE(blocker.IsBlocked(box->ButtonFor(ButtonChoice::Ok)));

        // A click into the blocked main window reaches no one and brings the box back.
        widget_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget_));
        QTest::mouseClick(&widget_->ClientArea(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_EQ(frame_.clicks, 0);
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));

        // The bay works while the box waits, and the box is the active window afterwards.
        widget_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(widget_));
        QTemporaryDir folder;
        const QString games = folder.filePath(QStringLiteral("games.img"));
        QFile(games).open(QIODevice::WriteOnly);
        EXPECT_TRUE(widget_->DriveBay().InsertImage('A', games));
        EXPECT_EQ(widget_->DriveBay().ButtonText('A'), QStringLiteral("A:  games.img"));
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        EXPECT_TRUE(box->isVisible());
        checked = true;
        box->ButtonFor(ButtonChoice::Ok)->click();
    });
    EXPECT_EQ(MessageBox(&viewer, "Please mount disk", "Notification", BoxButtons::OkCancel, BoxIcon::Exclamation),
              ButtonChoice::Ok);
    EXPECT_TRUE(checked);
    EXPECT_EQ(ModalBlocker::Instance().Innermost(), nullptr);
    EXPECT_FALSE(ModalBlocker::Instance().IsBlocked(&widget_->ClientArea()));
    QTest::mouseClick(&widget_->ClientArea(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(frame_.clicks, 1) << "input flows again once the box is gone";
    viewer.Destroy();
}

TEST_F(ScreenStackingTest, AMinimisableDialogIsOwnedWhileShownAndAWindowOfItsOwnWhileMinimised) {
    // Only a dialog window is kept above its owner by the window manager;
    // only a window of its own has a task-bar entry to restore it from.
    ScreenDialog viewer(nullptr, "NEXTDLG");
    ASSERT_TRUE(viewer.Create());
    Settle();
    EXPECT_EQ(WidgetOf(viewer).windowType(), Qt::Dialog);
    const QPoint place = WidgetOf(viewer).pos();
    viewer.ShowWindow(ShowState::Minimized);
    Settle();
    EXPECT_EQ(WidgetOf(viewer).windowType(), Qt::Window);
    EXPECT_TRUE(WidgetOf(viewer).isMinimized());
    EXPECT_EQ(WidgetOf(viewer).parentWidget(), widget_);
    // A box the minimised dialog asks goes over the main window, where it shows.
    Later([&] {
        MessageBoxWindow* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), widget_);
        EXPECT_TRUE(ModalBlocker::Instance().IsBlocked(&WidgetOf(viewer))) << "its own owner stays blocked";
        box->ButtonFor(ButtonChoice::Ok)->click();
    });
    MessageBox(&viewer, "Move/Copy in progress", "Error", BoxButtons::Ok, BoxIcon::Stop);
    viewer.ShowWindow(ShowState::Normal);
    Settle();
    EXPECT_EQ(WidgetOf(viewer).windowType(), Qt::Dialog);
    EXPECT_TRUE(WidgetOf(viewer).isVisible());
    EXPECT_FALSE(WidgetOf(viewer).isMinimized());
    EXPECT_EQ(WidgetOf(viewer).pos(), place);

    // The user minimises it (the window manager's button) and restores it.
    WidgetOf(viewer).showMinimized();
    Settle();
    EXPECT_EQ(viewer.GetShowState(), ShowState::Minimized);
    EXPECT_EQ(WidgetOf(viewer).windowType(), Qt::Window);
    EXPECT_TRUE(WidgetOf(viewer).isMinimized());
    WidgetOf(viewer).showNormal();
    Settle();
    EXPECT_EQ(viewer.GetShowState(), ShowState::Normal);
    EXPECT_EQ(WidgetOf(viewer).windowType(), Qt::Dialog);
    EXPECT_TRUE(WidgetOf(viewer).isVisible());
    viewer.Destroy();
}

TEST_F(ScreenStackingTest, AMinimisedDialogWhoseOwnerGoesMovesToTheMainWindowStillMinimised) {
    ScreenDialog owner(nullptr);
    ASSERT_TRUE(owner.Create());
    ScreenDialog viewer(&owner, "NEXTDLG");
    ASSERT_TRUE(viewer.Create());
    Settle();
    EXPECT_EQ(WidgetOf(viewer).parentWidget(), &WidgetOf(owner));
    viewer.ShowWindow(ShowState::Minimized);
    Settle();
    ASSERT_TRUE(WidgetOf(viewer).isMinimized());
    const QPoint place = WidgetOf(viewer).pos();
    owner.Destroy();
    Settle();
    DialogWidget& moved = WidgetOf(viewer);
    EXPECT_EQ(moved.parentWidget(), widget_);
    EXPECT_TRUE(moved.isMinimized());
    EXPECT_EQ(moved.pos(), place);
    EXPECT_EQ(viewer.GetShowState(), ShowState::Minimized);
    viewer.Destroy();
}

TEST_F(ScreenStackingTest, EscapeDoesWhatCancelDoesWhereverTheFocusIs) {
    for (const ControlId focus : {ControlId(101), ControlId(181), ControlId(141), ControlId(112), ControlId(IdOk)}) {
        ScreenDialog dialog(nullptr);
        const int result = ExecuteWith(dialog, [&] {
            QWidget* control = WidgetOf(dialog).PresenterOf(focus)->FocusWidget();
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Escape);
        });
        EXPECT_EQ(result, IdCancel) << "focus on " << focus;
    }
    // A modeless dialog hears Cancel too.
    ScreenDialog viewer(nullptr, "NEXTDLG");
    ASSERT_TRUE(viewer.Create());
    Settle();
    QTest::keyClick(ControlWidget(viewer, 101), Qt::Key_Escape);
    ASSERT_FALSE(viewer.commands.empty());
    EXPECT_EQ(viewer.commands.back(), (ScreenDialog::Seen{IdCancel, Notification::Clicked}));
    if (viewer.Exists()) viewer.Destroy();
}

TEST_F(ScreenStackingTest, FixedSizeWindowsOfferNoMaximise) {
    ScreenDialog fixed(nullptr, "NEXTDLG");
    ASSERT_TRUE(fixed.Create());
    DialogWidget& widget = WidgetOf(fixed);
    EXPECT_FALSE(widget.IsResizable());
    EXPECT_EQ(widget.minimumSize(), widget.maximumSize());
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    fixed.Destroy();

    bool checked = false;
    Later([&] {
        MessageBoxWindow* box = OpenBox();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(box->minimumSize(), box->maximumSize());
        checked = true;
        box->ButtonFor(ButtonChoice::Ok)->click();
    });
    MessageBox(&frame_, "Unable to open the file.", "Error", BoxButtons::Ok, BoxIcon::Stop);
    EXPECT_TRUE(checked);
}

TEST_F(ScreenStackingTest, ADialogWithAListGrowsItsListAndMovesWhatLiesRightAndBelow) {
    ScreenDialog dialog(nullptr);  // QTDLG: list 181 (the larger), list 182 below it, buttons below
    ASSERT_TRUE(dialog.Create());
    DialogWidget& widget = WidgetOf(dialog);
    Settle();
    ASSERT_TRUE(widget.IsResizable());
    EXPECT_FALSE(widget.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize templateSize = widget.size();
    EXPECT_EQ(widget.minimumSize(), templateSize);
    const Rect windowRect = dialog.WindowRect();
    const Rect listRect = dialog.FindControl(181)->PixelRect();
    auto geometry = [&](ControlId id) { return ControlWidget(dialog, id)->geometry(); };
    const QRect list = geometry(181), lower = geometry(182), ok = geometry(IdOk), name = geometry(101);

    widget.resize(templateSize + QSize(120, 80));
    Settle();
    EXPECT_EQ(geometry(181).topLeft(), list.topLeft());
    EXPECT_EQ(geometry(181).width(), list.width() + 120);
    EXPECT_GE(geometry(181).height(), list.height() + 80 - 20) << "whole lines, at most one less";
    EXPECT_EQ(geometry(182), lower.translated(0, 80)) << "below the list: moves down";
    EXPECT_EQ(geometry(IdOk), ok.translated(0, 80));
    EXPECT_EQ(geometry(101), name) << "above and left of the list: stays";
    EXPECT_EQ(dialog.WindowRect(), windowRect) << "the layer keeps the template's rectangle";
    EXPECT_EQ(dialog.FindControl(181)->PixelRect(), listRect);

    widget.resize(templateSize - QSize(50, 50));
    Settle();
    EXPECT_EQ(widget.size(), templateSize) << "never smaller than the template";
    EXPECT_EQ(geometry(181), list);
    EXPECT_EQ(geometry(IdOk), ok);
    dialog.Destroy();
}

TEST_F(ScreenStackingTest, GroupBoxFramesStayClearOfTheControlsInside) {
    ScreenDialog dialog(nullptr, "GROUPDLG");
    ASSERT_TRUE(dialog.Create());
    Settle();
    std::vector<const GroupBoxFrame*> frames;
    for (const QGroupBox* box : WidgetOf(dialog).findChildren<QGroupBox*>()) {
        if (const auto* frame = dynamic_cast<const GroupBoxFrame*>(box)) frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 2u);
    for (ControlId id : {139, 140, 142}) {
        const QRect control = ControlWidget(dialog, id)->geometry();
        int inside = 0;
        for (const GroupBoxFrame* frame : frames) {
            const QRect lines = frame->FrameRect().translated(frame->pos()).adjusted(0, 0, 1, 1);  // with the etch
            if (!lines.contains(control.center())) continue;
            ++inside;
            EXPECT_GT(control.top(), lines.top() + 1) << id << ": clear of the top line";
            EXPECT_LT(control.bottom(), lines.bottom()) << id << ": clear of the bottom line";
            EXPECT_GT(control.left(), lines.left() + 1) << id;
            EXPECT_LT(control.right(), lines.right()) << id;
        }
        EXPECT_EQ(inside, 1) << id;
    }
    dialog.Destroy();
}

}  // namespace
}  // namespace win::qt::testing
