// The help window on the screen (offscreen): a topic with its links, the
// Contents and Back buttons; a picture of it goes to the build folder.

#include "platform/help/qt/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QKeySequence>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "platform/help/qt/qt_help_viewer.h"

namespace {

help::HelpFile SampleFile() {
    help::HelpParseError error;
    auto file = help::HelpFile::Parse(".topic 1 Diskwright Help Contents\nStart with [[39|a library]].\n"
                                      ".topic 39 New Library\n- Name: up to 20 characters.\n- Comment: optional.\n",
                                      false, error);
    EXPECT_TRUE(file);
    return *file;
}

// The application main() made.
void Application() { ASSERT_NE(QApplication::instance(), nullptr); }

TEST(HelpWindow, ShowsTopicsAndFollowsLinks) {
    Application();
    help::qt::HelpWindow window;
    window.ShowTopic(SampleFile(), 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Diskwright Help - Diskwright Help Contents");
    auto* browser = window.findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Start with a library."));

    emit browser->anchorClicked(QUrl("topic:39"));
    EXPECT_EQ(window.windowTitle(), "Diskwright Help - New Library");
    EXPECT_TRUE(browser->toPlainText().contains("Name: up to 20 characters."));
    emit browser->anchorClicked(QUrl("https://example.com/"));
    EXPECT_EQ(window.windowTitle(), "Diskwright Help - New Library") << "only topic links are followed";

    QDir().mkpath(DW_SCREENSHOT_DIR);
    window.grab().save(QString(DW_SCREENSHOT_DIR) + "/help-window.png");

    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == "&Back") button->click();
    }
    EXPECT_EQ(window.windowTitle(), "Diskwright Help - Diskwright Help Contents");
}

TEST(HelpWindow, EscapeAndControlWCloseIt) {
    Application();
    help::qt::HelpWindow window;
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        window.ShowTopic(SampleFile(), 1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.findChild<QTextBrowser*>(), keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(window.isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}

TEST(HelpWindow, TheViewerKeepsOneWindowPerFileAndClosesIt) {
    Application();
    auto viewer = help::qt::MakeQtHelpViewer();
    const help::HelpFile file = SampleFile();
    viewer->Show(0, "C:\\DISKWRT\\DWH3.HLP", file, *file.Find(39));
    viewer->Show(0, "C:\\DISKWRT\\DWH3.HLP", file, *file.Find(1));
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<help::qt::HelpWindow*>(widget) && widget->isVisible()) ++shown;
    EXPECT_EQ(shown, 1);
    viewer->Close(0, "C:\\DISKWRT\\DWH3.HLP");
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<help::qt::HelpWindow*>(widget), nullptr);
}

}  // namespace
