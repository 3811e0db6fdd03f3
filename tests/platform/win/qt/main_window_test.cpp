// The main window: menu bar, accelerators, painting into the client
// picture, the scroll bar, posted messages, cursors and the drive bay.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include "platform/win/cursor.h"
#include "platform/win/frame_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/qt/client_area_widget.h"
#include "platform/win/qt/drive_bay.h"
#include "platform/win/qt/drive_bay_widget.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/menu_bar_presenter.h"
#include "platform/win/qt/modal_blocker.h"
#include "tests/platform/win/qt/hook_recorder.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

class TestFrame : public FrameWindow {
public:
    TestFrame() : FrameWindow("QtTestFrame", "Diskwright") {}

    struct Seen {
        CommandId id;
        Notification notification;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> commands;
    std::vector<MessageNumber> privateMessages;
    std::vector<ScrollRequest> scrolls;
    std::vector<Point> leftClicks;
    std::vector<Point> rightClicks;
    std::vector<Key> keys;
    std::function<void(DeviceContext&, const Rect&)> painter;
    int paints = 0;

    void Command(CommandId id, Notification notification) override { commands.push_back({id, notification}); }
    void PrivateMessage(MessageNumber number, std::uint16_t, std::int32_t) override { privateMessages.push_back(number); }
    void VerticalScroll(ScrollRequest request, int) override { scrolls.push_back(request); }
    void LeftButtonDown(Point at, KeyState) override { leftClicks.push_back(at); }
    void RightButtonDown(Point at, KeyState) override { rightClicks.push_back(at); }
    void KeyDown(Key key, std::uint8_t, Modifiers) override { keys.push_back(key); }
    void Paint(DeviceContext& dc, const Rect& update) override {
        ++paints;
        if (painter) painter(dc, update);
    }
};

class ScreenMainWindowTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(frame_.Create("QTMENU", ShowState::Normal));
        ASSERT_TRUE(frame_.LoadAccelerators("QTACCEL"));
        widget_ = Backend().FrameWidgetOf(frame_);
        ASSERT_NE(widget_, nullptr);
        Settle();
    }
    void TearDown() override {
        frame_.Destroy();
        SetDriveBayHandlers({});
        ScreenFixture::TearDown();
    }
    QWidget& Client() { return widget_->ClientArea(); }

    TestFrame frame_;
    FrameWindowWidget* widget_ = nullptr;
};

TEST_F(ScreenMainWindowTest, MenuBarShowsTheMenuAndRunsItsCommands) {
    QMenuBar* bar = widget_->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions()[0]->text(), QStringLiteral("&File"));
    QAction* open = widget_->Menus().ActionOf(20);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QStringLiteral("&Open\tAlt+O"));
    QAction* print = widget_->Menus().ActionOf(21);
    EXPECT_FALSE(print->isEnabled());  // grayed
    open->trigger();
    EXPECT_EQ(frame_.commands.back(), (TestFrame::Seen{20, Notification::FromMenu}));
    frame_.EnableMenuItem(21, MenuItemState::Enabled);
    EXPECT_TRUE(widget_->Menus().ActionOf(21)->isEnabled());
    // A disabled (not grayed) item looks normal but does nothing.
    frame_.EnableMenuItem(20, MenuItemState::Disabled);
    const std::size_t before = frame_.commands.size();
    widget_->Menus().ActionOf(20)->trigger();
    EXPECT_EQ(frame_.commands.size(), before);
}

TEST_F(ScreenMainWindowTest, F1InAnOpenMenuGoesToTheHook) {
    HookLog log;
    log.takeF1 = true;
    QMenu* file = widget_->menuBar()->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    {
        HookInstalled hook(log);
        file->popup(QPoint(10, 10));
        QTest::keyClick(file, Qt::Key_F1);
    }
    EXPECT_EQ(log.Codes(), (std::vector<int>{DW_FILTER_MENU}));
    EXPECT_FALSE(file->isVisible());  // closed so that the help can be seen
}

TEST_F(ScreenMainWindowTest, AppendedAndRemovedItemsShowOnTheBar) {
    frame_.AppendMenu(160, "Cancel Move");
    frame_.DrawMenuBar();
    QMenuBar* bar = widget_->menuBar();
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_EQ(bar->actions().back()->text(), QStringLiteral("Cancel Move"));
    bar->actions().back()->trigger();
    EXPECT_EQ(frame_.commands.back(), (TestFrame::Seen{160, Notification::FromMenu}));
    Settle();
    frame_.DeleteMenu(160);
    frame_.DrawMenuBar();
    EXPECT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(widget_->Menus().ActionOf(160), nullptr);
}

TEST_F(ScreenMainWindowTest, AcceleratorsComeBeforeTheMenuBarsLetters) {
    QTest::keyClick(&Client(), Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(&Client(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(&Client(), Qt::Key_F2);
    Settle();
    const std::vector<TestFrame::Seen> expected{{116, Notification::FromAccelerator},
                                                {9, Notification::FromAccelerator},
                                                {30, Notification::FromAccelerator}};
    EXPECT_EQ(frame_.commands, expected);
    QTest::keyClick(&Client(), Qt::Key_Down);
    QTest::keyClick(&Client(), Qt::Key_Tab);  // Tab stays in the client area
    Settle();
    // Ctrl+L's key runs KeyDown before its character finds the accelerator.
    EXPECT_EQ(frame_.keys, (std::vector<Key>{KeyForCharacter('L'), Key::Down, Key::Tab}));
}

TEST_F(ScreenMainWindowTest, PostedMessagesAreDeliveredFromTheEventLoop) {
    EXPECT_TRUE(frame_.Post(88));
    EXPECT_TRUE(frame_.privateMessages.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(frame_.privateMessages, (std::vector<MessageNumber>{88}));
}

TEST_F(ScreenMainWindowTest, PaintingKeepsThePictureBetweenInvalidations) {
    auto& client = widget_->ClientArea();
    const QPoint probe(5, 5);
    frame_.painter = [](DeviceContext& dc, const Rect&) { dc.InvertRect({0, 0, 10, 10}); };
    frame_.InvalidateRect({0, 0, 10, 10}, false);
    frame_.UpdateWindow();
    EXPECT_EQ(client.Picture().pixel(probe * client.Picture().devicePixelRatio()), qRgb(0, 0, 0));
    // Without erasing, a second inversion restores the background.
    frame_.InvalidateRect({0, 0, 10, 10}, false);
    frame_.UpdateWindow();
    EXPECT_EQ(client.Picture().pixel(probe * client.Picture().devicePixelRatio()), qRgb(255, 255, 255));
    // Erasing clears first.
    frame_.painter = nullptr;
    frame_.InvalidateRect({0, 0, 10, 10}, false);
    frame_.UpdateWindow();
    frame_.painter = [](DeviceContext& dc, const Rect&) { dc.InvertRect({0, 0, 10, 10}); };
    frame_.InvalidateRect({0, 0, 10, 10}, true);
    frame_.UpdateWindow();
    EXPECT_EQ(client.Picture().pixel(probe * client.Picture().devicePixelRatio()), qRgb(0, 0, 0));
    // Marked parts are painted when the loop has nothing else to do.
    const int paints = frame_.paints;
    frame_.Invalidate(true);
    Settle();
    EXPECT_EQ(frame_.paints, paints + 1);
}

TEST_F(ScreenMainWindowTest, MouseButtonsReachTheWindowInClientPixels) {
    QTest::mouseClick(&Client(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    QTest::mouseClick(&Client(), Qt::RightButton, Qt::NoModifier, QPoint(40, 50));
    EXPECT_EQ(frame_.leftClicks, (std::vector<Point>{{20, 30}}));
    EXPECT_EQ(frame_.rightClicks, (std::vector<Point>{{40, 50}}));
}

TEST_F(ScreenMainWindowTest, ScrollBarFollowsTheProgramAndReportsTheUser) {
    frame_.SetScrollRange(0, 20);
    frame_.SetScrollPos(5);
    QScrollBar& bar = widget_->ScrollBar();
    EXPECT_TRUE(bar.isVisibleTo(widget_));
    EXPECT_EQ(bar.maximum(), 20);
    EXPECT_EQ(bar.value(), 5);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(frame_.scrolls, (std::vector<ScrollRequest>{ScrollRequest::LineDown, ScrollRequest::EndScroll}));
    EXPECT_EQ(bar.value(), 5);  // until the program moves it
    frame_.SetScrollPos(6);
    EXPECT_EQ(bar.value(), 6);
    frame_.SetScrollRange(0, 0);
    EXPECT_FALSE(bar.isVisibleTo(widget_));
    // The client area grows into the room the bar leaves.
    Settle();
    EXPECT_EQ(frame_.ClientRect().Width(), Client().width());
}

TEST_F(ScreenMainWindowTest, CursorsShowOverTheWindowAndOverEverything) {
    SetCursor(Cursor::Wait());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetCursor(Cursor::Arrow());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A program cursor does not stay over every window: the class cursors show.
    bool found = false;
    const Cursor cross = LoadCursorResource("QTCURSOR", &found);
    ASSERT_TRUE(found);
    SetCursor(Cursor::Wait());
    SetCursor(cross);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    SetCursor(Cursor::Arrow());
    const Cursor previous = frame_.SetClassCursor(LoadCursorResource("NOSUCHCURSOR"));
    EXPECT_EQ(Client().cursor().shape(), Qt::ArrowCursor);
    frame_.SetClassCursor(Cursor::Wait());
    EXPECT_EQ(Client().cursor().shape(), Qt::WaitCursor);
    frame_.SetClassCursor(cross);  // its picture is missing here: a cross hair stands in
    EXPECT_EQ(Client().cursor().shape(), Qt::CrossCursor);
    frame_.SetClassCursor(previous);
}

TEST_F(ScreenMainWindowTest, DriveBayShowsEachDriveAndInsertsAndEjects) {
    std::map<char, std::string> drives{{'A', "/home/u/floppies/letters.img"}, {'B', ""}};
    std::vector<std::string> calls;
    DriveBayHandlers handlers;
    handlers.drives = [&] {
        std::vector<DriveBayDrive> list;
        for (const auto& [letter, target] : drives) {
            DriveBayDrive drive;
            drive.letter = letter;
            drive.target = target;
            drive.content = target.empty() ? DriveBayDrive::Content::Empty : DriveBayDrive::Content::Image;
            list.push_back(drive);
        }
        return list;
    };
    handlers.insert = [&](char letter, const std::string& path) {
        calls.push_back(std::string("insert ") + letter + " " + path);
        drives[letter] = path;
        return true;
    };
    handlers.eject = [&](char letter) {
        calls.push_back(std::string("eject ") + letter);
        drives[letter].clear();
        return true;
    };
    SetDriveBayHandlers(handlers);
    DriveBayWidget& bay = widget_->DriveBay();
    EXPECT_TRUE(bay.isVisibleTo(widget_));
    EXPECT_EQ(bay.ButtonText('A'), QStringLiteral("A:  letters.img"));
    EXPECT_EQ(bay.ButtonText('B'), QStringLiteral("B:  (empty)"));
    QTemporaryDir folder;
    const QString games = folder.filePath(QStringLiteral("games.img"));
    QFile(games).open(QIODevice::WriteOnly);
    EXPECT_TRUE(bay.InsertImage('B', games));
    EXPECT_EQ(bay.ButtonText('B'), QStringLiteral("B:  games.img"));
    EXPECT_TRUE(bay.Eject('A'));
    EXPECT_EQ(bay.ButtonText('A'), QStringLiteral("A:  (empty)"));
    EXPECT_EQ(calls, (std::vector<std::string>{"insert B " + games.toStdString(), "eject A"}));
    SetDriveBayHandlers({});
    EXPECT_FALSE(bay.isVisibleTo(widget_));
}

TEST_F(ScreenMainWindowTest, ModalDialogsBlockTheirOwnerOnly) {
    ScreenDialog dialog(&frame_);
    const int result = ExecuteWith(dialog, [&] {
        DialogWidget& widget = WidgetOf(dialog);
        EXPECT_EQ(widget.parentWidget(), widget_);
        // Not the whole program: the help viewer, for one, stays usable.
        const ModalBlocker& blocker = ModalBlocker::Instance();
        EXPECT_TRUE(blocker.IsBlocked(&Client()));
        EXPECT_FALSE(blocker.IsBlocked(&widget));
        QWidget elsewhere;
        EXPECT_FALSE(blocker.IsBlocked(&elsewhere));
        dialog.EndDialog(5);
    });
    EXPECT_EQ(result, 5);
}

TEST_F(ScreenMainWindowTest, ClosingTheWindowAsksTheProgram) {
    widget_->close();
    EXPECT_FALSE(frame_.Exists());  // the default Close destroys it
    Settle();
}

}  // namespace
}  // namespace win::qt::testing
