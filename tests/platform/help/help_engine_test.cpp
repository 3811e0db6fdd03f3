// The help engine as a scripted run sees it: a shown topic is a transcript
// line, a missing file or topic is the engine's own message box, and closing
// a file that was never shown does nothing.

#include "platform/help/help_engine.h"

#include <gtest/gtest.h>

#include "platform/help/help_viewer.h"
#include "platform/win/script/script_session.h"
#include "temporary_drives.h"

namespace {

using dos::testing::TemporaryDrives;

class HelpEngineTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = help::InstallHelpViewer(help::MakeTranscriptHelpViewer());
        TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/DISKWRT");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/DWH3.HLP",
                                       "DWHELP 1\n.topic 1 Contents\nText.\n.topic 39 New Library\nMore.\n");
        TemporaryDrives::WriteHostFile(drives_.HostC() + "/DISKWRT/BAD.HLP", "not help\n");
    }
    void TearDown() override { help::InstallHelpViewer(std::move(previous_)); }

    std::string Run(const std::string& script, const std::function<void()>& program) {
        win::script::ScriptSession session(script);
        EXPECT_EQ(session.Run(program), 0) << session.Transcript();
        return session.Transcript();
    }

    TemporaryDrives drives_;
    std::unique_ptr<help::HelpViewer> previous_;
};

TEST_F(HelpEngineTest, ShowingAndClosingWriteTheirLines) {
    const std::string transcript = Run("", [] {
        EXPECT_FALSE(help::WinHelp(0, "C:\\DISKWRT\\DWH3.HLP", help::HelpCommand::Quit, 0)) << "never shown";
        EXPECT_TRUE(help::WinHelp(0, "C:\\DISKWRT\\DWH3.HLP", help::HelpCommand::Context, 39));
        EXPECT_TRUE(help::WinHelp(0, "c:\\diskwrt\\dwh3.hlp", help::HelpCommand::Context, 1));
        EXPECT_TRUE(help::WinHelp(0, "C:\\DISKWRT\\DWH3.HLP", help::HelpCommand::Quit, 0));
        EXPECT_FALSE(help::WinHelp(0, "C:\\DISKWRT\\DWH3.HLP", help::HelpCommand::Quit, 0));
    });
    EXPECT_EQ(transcript,
              "help file=\"C:\\DISKWRT\\DWH3.HLP\" command=1 context=39\n"
              "help file=\"C:\\DISKWRT\\DWH3.HLP\" command=1 context=1\n"
              "help file=\"C:\\DISKWRT\\DWH3.HLP\" command=2\n");
}

TEST_F(HelpEngineTest, ProblemsAreReportedByTheEngine) {
    const std::string transcript = Run("answer OK\nanswer OK\nanswer OK\n", [] {
        EXPECT_FALSE(help::WinHelp(0, "C:\\DISKWRT\\NONE.HLP", help::HelpCommand::Context, 1));
        EXPECT_FALSE(help::WinHelp(0, "C:\\DISKWRT\\BAD.HLP", help::HelpCommand::Context, 1));
        EXPECT_FALSE(help::WinHelp(0, "C:\\DISKWRT\\DWH3.HLP", help::HelpCommand::Context, 77));
        EXPECT_FALSE(help::WinHelp(0, "C:\\DISKWRT\\DWH3.HLP", help::HelpCommand::Quit, 0));
    });
    EXPECT_EQ(transcript,
              "box caption=\"Diskwright Help\" text=\"Cannot open the help file C:\\\\DISKWRT\\\\NONE.HLP.\" "
              "icon=exclamation buttons=ok beep=1 owner=none -> OK\n"
              "box caption=\"Diskwright Help\" text=\"The help file is damaged: C:\\\\DISKWRT\\\\BAD.HLP.\" "
              "icon=exclamation buttons=ok beep=1 owner=none -> OK\n"
              "box caption=\"Diskwright Help\" text=\"The help file has no topic for context 77.\" "
              "icon=exclamation buttons=ok beep=1 owner=none -> OK\n");
}

}  // namespace
