// The start-up look at the label queues: empty queues gray their commands,
// a queue with labels leaves them and sets MailLabelsPending, a queue that
// cannot be made is a warning.

#include "shared/label_queues.h"

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/start_directory.h"
#include "app_test_support.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

class LabelQueuesTest : public testing::Test {
protected:
    void SetUp() override {
        app::testing::InstallResources();
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/DISKWRT");
        app::SetStartDirectory("C:\\DISKWRT");
    }
    std::string Dir() const { return drives_.HostC() + "/DISKWRT"; }
    TemporaryDrives drives_;
};

TEST_F(LabelQueuesTest, EmptyQueuesAreMadeAndGrayTheirCommands) {
    const std::string transcript = app::testing::RunScripted("", [] {
        app::MainWindow window;
        ASSERT_TRUE(window.CreateMainWindow());
        shared::SetMailLabelsPending(true);
        shared::CheckLabelQueues(window);
        EXPECT_FALSE(shared::MailLabelsPending());
        EXPECT_FALSE(shared::MailLabelQueue().IsOpen());
        EXPECT_FALSE(shared::DiskLabelQueue().IsOpen());
    });
    EXPECT_EQ(transcript, "menu gray 7\nmenu gray 9\nmenu gray 8\n");
    EXPECT_TRUE(TemporaryDrives::HostExists(Dir() + "/DWMLAB.DAT"));
    EXPECT_TRUE(TemporaryDrives::HostExists(Dir() + "/DWVLAB.DAT"));
}

TEST_F(LabelQueuesTest, WaitingLabelsKeepTheirCommands) {
    TemporaryDrives::WriteHostFile(Dir() + "/DWMLAB.DAT", std::string(10, 'x'));
    TemporaryDrives::WriteHostFile(Dir() + "/DWVLAB.DAT", std::string(10, 'x'));
    const std::string transcript = app::testing::RunScripted("", [] {
        app::MainWindow window;
        ASSERT_TRUE(window.CreateMainWindow());
        shared::CheckLabelQueues(window);
        EXPECT_TRUE(shared::MailLabelsPending());
    });
    EXPECT_EQ(transcript, "");
}

TEST_F(LabelQueuesTest, AQueueThatCannotBeMadeIsAWarning) {
    TemporaryDrives::MakeHostDirectory(Dir() + "/DWMLAB.DAT");
    TemporaryDrives::MakeHostDirectory(Dir() + "/DWVLAB.DAT");
    const std::string transcript = app::testing::RunScripted("answer OK\nanswer OK\n", [] {
        app::MainWindow window;
        ASSERT_TRUE(window.CreateMainWindow());
        shared::CheckLabelQueues(window);
        EXPECT_FALSE(shared::MailLabelsPending());
    });
    EXPECT_EQ(transcript,
              "box caption=\"Warning!\" text=\"Unable to open or create DWMLABS.DAT.\" icon=exclamation buttons=ok "
              "beep=1 owner=none -> OK\n"
              "box caption=\"Warning!\" text=\"Unable to open or create DWVLABS.DAT.\" icon=exclamation buttons=ok "
              "beep=1 owner=none -> OK\n");
}

}  // namespace
