// The dialogs of a first start: the welcome leading into the user defaults
// and the first library, the notice when no library is active, and nothing
// when libraries were loaded.

#include <string>
#include <vector>

#include "app/first_start.h"
#include "repodlg_fixture.h"
#include "store/lib_record.h"
#include "store/settings.h"

namespace repodlg {
namespace {

class FirstStartTest : public testing::RepositoryDialogTest {
protected:
    int RunFirstStart(const std::string& script, bool libraryFileEmpty, std::size_t loaded) {
        return Run(script, [&](testing::TestMainWindow& mainWindow) {
            app::RunFirstStartDialogs(mainWindow, libraryFileEmpty, loaded);
        });
    }
};

TEST_F(FirstStartTest, TheWelcomeLeadsIntoTheUserDefaultsAndTheFirstLibrary) {
    EXPECT_EQ(RunFirstStart("dialog WELCOMEDLG\nclick 1\ndialog DWUSERDEFAULTSDLG\ncheck 116\ncheck 160\n"
                            "click 1\ndialog NEWLIBDLG\ntype 101 \"Games\"\nclick 1\n",
                            true, 0),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{
                               "dialog WELCOMEDLG open modal",
                               "dialog WELCOMEDLG end 1",
                               "dialog DWUSERDEFAULTSDLG open modal",
                               "dialog DWUSERDEFAULTSDLG end 1",
                               "dialog NEWLIBDLG open modal",
                               "dialog NEWLIBDLG end 1",
                           }));
    EXPECT_EQ(store::StoredSettings().libColour, 116);
    const auto libraries = Records<store::LibRecord>(store::DataFile::Library);
    ASSERT_EQ(libraries.size(), 1u);
    EXPECT_EQ(libraries[0].name, "Games");
    EXPECT_EQ(libraries[0].colour, store::colour::Red);
}

TEST_F(FirstStartTest, CancelledUserDefaultsStillLeadToTheNewLibraryDialog) {
    EXPECT_EQ(RunFirstStart("dialog WELCOMEDLG\nclick 1\ndialog DWUSERDEFAULTSDLG\nclick 2\ndialog NEWLIBDLG\nclick 2\n",
                            true, 0),
              0);
    EXPECT_EQ(transcript_.back(), "dialog NEWLIBDLG end 2");
}

TEST_F(FirstStartTest, EscapeOnTheWelcomeEndsTheFirstSteps) {
    EXPECT_EQ(RunFirstStart("dialog WELCOMEDLG\nkey Escape\n", true, 0), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog WELCOMEDLG open modal", "dialog WELCOMEDLG end 2"}));
}

TEST_F(FirstStartTest, NoActiveLibraryGivesTheNoticeAndTheNewLibraryDialog) {
    EXPECT_EQ(RunFirstStart("answer OK\ndialog NEWLIBDLG\nclick 2\n", false, 0), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{
                               "box caption=\"Notification\" text=\"The DW data files show no active libraries.\" "
                               "icon=exclamation buttons=ok beep=1 owner=main -> OK",
                               "dialog NEWLIBDLG open modal", "dialog NEWLIBDLG end 2"}));
}

TEST_F(FirstStartTest, LoadedLibrariesNeedNoFirstSteps) {
    EXPECT_EQ(RunFirstStart("", false, 2), 0);
    EXPECT_TRUE(transcript_.empty());
}

}  // namespace
}  // namespace repodlg
