// The main window's own handlers: F1 and the hook's help request, the
// client area forwarding, the font change.

#include "app/main_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/start_directory.h"
#include "app_test_support.h"
#include "platform/help/help_viewer.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/recording_device_context.h"
#include "shared/help_context.h"
#include "shared/text_metrics.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

class RecordingClientArea : public shared::ClientArea {
public:
    explicit RecordingClientArea(std::vector<std::string>& events) : events_(events) {}
    void Paint(win::DeviceContext&, const win::Rect& update) override {
        events_.push_back("paint " + std::to_string(update.right));
    }
    void VerticalScroll(win::ScrollRequest, int thumb) override { events_.push_back("scroll " + std::to_string(thumb)); }
    void KeyDown(win::Key, std::uint8_t scanCode, win::Modifiers) override { events_.push_back("key " + std::to_string(scanCode)); }
    void LeftButtonDown(win::Point at, win::KeyState) override { events_.push_back("left " + std::to_string(at.x)); }
    void RightButtonDown(win::Point at, win::KeyState) override { events_.push_back("right " + std::to_string(at.x)); }
    void LeftDoubleClick(win::Point at, win::KeyState) override { events_.push_back("double " + std::to_string(at.x)); }

private:
    std::vector<std::string>& events_;
};

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        app::testing::InstallResources();
        previous_ = help::InstallHelpViewer(help::MakeTranscriptHelpViewer());
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/DISKWRT");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/DWH3.HLP",
                                       "DWHELP 1\n.topic 1 Contents\nx\n.topic 39 New Library\ny\n");
        app::SetStartDirectory("C:\\DISKWRT");
    }
    void TearDown() override { help::InstallHelpViewer(std::move(previous_)); }

    TemporaryDrives drives_;
    std::unique_ptr<help::HelpViewer> previous_;
};

TEST_F(MainWindowTest, F1ShowsContextOneAndTheHookRequestTheCurrentContext) {
    const std::string transcript = app::testing::RunScripted("key F1\n", [] {
        app::MainWindow window;
        ASSERT_TRUE(window.CreateMainWindow());
        EXPECT_EQ(window.ClassName(), "DiskWrgt");
        EXPECT_EQ(window.Title(), "Diskwright");
        EXPECT_EQ(window.Class().iconName, "AAADWICON");
        EXPECT_TRUE(window.LoadMainAccelerators());
        shared::SetHelpContext(window.Handle(), 39);
        window.Post(shared::HelpRequestMessage, 2, 0);
        win::RunMessageLoop(window);
    });
    EXPECT_NE(transcript.find("help file=\"C:\\DISKWRT\\DWH3.HLP\" command=1 context=39\n"
                              "help file=\"C:\\DISKWRT\\DWH3.HLP\" command=1 context=1\n"),
              std::string::npos)
        << transcript;
}

TEST_F(MainWindowTest, ClientAreaEventsAreForwarded) {
    std::vector<std::string> events;
    app::MainWindow window;
    window.SetClientArea(std::make_unique<RecordingClientArea>(events));
    win::RecordingDeviceContext dc;
    window.Paint(dc, {0, 0, 300, 200});
    window.VerticalScroll(win::ScrollRequest::ThumbPosition, 7);
    window.KeyDown(win::Key::Down, 80, {});
    window.LeftButtonDown({11, 0}, 0);
    window.RightButtonDown({12, 0}, 0);
    window.LeftDoubleClick({13, 0}, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"paint 300", "scroll 7", "key 80", "left 11", "right 12", "double 13"}));
    window.SetClientArea(nullptr);
    window.Paint(dc, {0, 0, 300, 200});
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(MainWindowTest, FontChangeReadsTheSharedTextMetrics) {
    app::MainWindow window;
    ASSERT_TRUE(window.CreateMainWindow());
    window.FontChange();
    EXPECT_EQ(shared::MainWindowTextMetrics(), window.MeasuringContext()->GetTextMetrics());
    EXPECT_EQ(shared::TheMainWindow(), &window);
}

}  // namespace
