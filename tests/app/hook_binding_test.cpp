// DWLINK bound as the program binds it: loaded from the start directory as
// DWLINK.DLL, which is the linked library itself, so F1 in a dialog reaches
// the main window as a help request.

#include "app/hook_binding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/main_window.h"
#include "app/start_directory.h"
#include "app_test_support.h"
#include "platform/help/help_viewer.h"
#include "platform/win/message_queue.h"
#include "shared/help_context.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class HookBindingTest : public testing::Test {
protected:
    void SetUp() override {
        app::testing::InstallResources();
        previous_ = help::InstallHelpViewer(help::MakeTranscriptHelpViewer());
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/DISKWRT");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/DWH3.HLP", "DWHELP 1\n.topic 14 New Correspondent\nx\n");
        app::SetStartDirectory("C:\\DISKWRT");
    }
    void TearDown() override {
        app::ReleaseHookLibrary();
        help::InstallHelpViewer(std::move(previous_));
    }
    TemporaryDrives drives_;
    std::unique_ptr<help::HelpViewer> previous_;
};

TEST_F(HookBindingTest, AMissingLibraryFailsTheLoad) {
    EXPECT_FALSE(app::LoadHookLibrary("C:\\DISKWRT"));
    TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/DWLINK.DLL", "not a library");
    EXPECT_FALSE(app::LoadHookLibrary("C:\\DISKWRT"));
}

TEST_F(HookBindingTest, F1InADialogShowsTheCurrentHelpContext) {
    TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/DWLINK.DLL", ReadBytes(DW_HOOK_LIBRARY));
    ASSERT_TRUE(app::LoadHookLibrary("C:\\DISKWRT"));
    const std::string transcript = app::testing::RunScripted("", [] {
        app::MainWindow window;
        ASSERT_TRUE(window.CreateMainWindow());
        ASSERT_TRUE(app::InstallHook(window.Handle()));
        shared::SetHelpContext(window.Handle(), 14);
        // F1 as a dialog's loop sees it: the hook takes it and posts 88.
        EXPECT_TRUE(win::FilterKey(DW_FILTER_DIALOG, window.Handle(), win::MakeKeyInput(win::Key::F1)));
        EXPECT_FALSE(win::FilterKey(DW_FILTER_DIALOG, window.Handle(), win::MakeKeyInput(win::Key::F2)));
        win::MessageQueue::Instance().DeliverAll();
        app::ReleaseHookLibrary();
        EXPECT_FALSE(win::FilterKey(DW_FILTER_DIALOG, window.Handle(), win::MakeKeyInput(win::Key::F1)));
    });
    EXPECT_EQ(transcript, "help file=\"C:\\DISKWRT\\DWH3.HLP\" command=1 context=14\n");
}

}  // namespace
