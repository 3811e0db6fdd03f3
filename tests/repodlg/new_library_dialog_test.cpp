// The New Library dialog in scripted runs: what it writes, how it refuses a
// missing or taken name, Next, Clear Dialogs and Cancel.

#include <string>
#include <vector>

#include "repodlg/new_repository_dialog.h"
#include "repodlg/repository_dialogs.h"
#include "repodlg_fixture.h"
#include "store/lib_record.h"
#include "store/settings.h"
#include "tree/library_collection.h"
#include "tree/list_entry.h"

namespace repodlg {
namespace {

class NewLibraryTest : public testing::RepositoryDialogTest {
protected:
    int RunNewLibrary(const std::string& script) {
        return Run("dialog NEWLIBDLG\n" + script, [&](testing::TestMainWindow& mainWindow) {
            for (const std::string& name : existing_) MakeLibrary(name);
            result_ = RunNewLibraryDialog(&mainWindow);
            for (std::size_t index = 0; index < tree::TheLibraryCollection()->Count(); ++index)
                shown_.push_back(tree::TheLibraryCollection()->At(index).Name());
        });
    }
    std::vector<store::LibRecord> Libraries() { return Records<store::LibRecord>(store::DataFile::Library); }
    std::vector<std::string> LibraryNames() {
        std::vector<std::string> names;
        for (const auto& record : Libraries()) names.push_back(record.name);
        return names;
    }

    std::vector<std::string> existing_;
    std::vector<std::string> shown_;
    int result_ = -5;
};

const std::string ProvideName =
    "box caption=\"Notification\" text=\"Please provide a name for the library.\" icon=stop buttons=retrycancel "
    "beep=1 owner=NEWLIBDLG -> ";
const std::string Duplicated =
    "box caption=\"Notification\" text=\"You've duplicated an existing library Name.\" icon=exclamation "
    "buttons=retrycancel beep=1 owner=NEWLIBDLG -> ";

TEST_F(NewLibraryTest, OkWritesTheLibraryAndShowsIt) {
    EXPECT_EQ(RunNewLibrary("type 101 \"Games\"\ntype 110 \"All my games\"\ncheck 114\nclick 1\n"), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWLIBDLG open modal", "dialog NEWLIBDLG end 1"}));
    EXPECT_EQ(result_, win::IdOk);
    const auto libraries = Libraries();
    ASSERT_EQ(libraries.size(), 1u);
    EXPECT_EQ(libraries[0].name, "Games");
    EXPECT_EQ(libraries[0].comment, "All my games");
    EXPECT_EQ(libraries[0].colour, store::colour::Blue);
    EXPECT_EQ(libraries[0].identifier, 0);
    EXPECT_EQ(libraries[0].position, 0);
    EXPECT_EQ(shown_, (std::vector<std::string>{"Games"}));
}

TEST_F(NewLibraryTest, TheLevelsDefaultColourIsCheckedAndAnUntouchedCommentIsEmpty) {
    store::WorkingSettings().libColour = 115;
    EXPECT_EQ(RunNewLibrary("type 101 \"Letters\"\nclick 1\n"), 0);
    ASSERT_EQ(Libraries().size(), 1u);
    EXPECT_EQ(Libraries()[0].colour, store::colour::Yellow);
    EXPECT_EQ(Libraries()[0].comment, "");
}

TEST_F(NewLibraryTest, AMissingNameAsksRetryOrCancel) {
    EXPECT_EQ(RunNewLibrary("click 1\nanswer RETRY\ntype 101 \"x\"\ntype 101 \"\"\nclick 1\nanswer CANCEL\n"), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWLIBDLG open modal", ProvideName + "RETRY",
                                                     ProvideName + "CANCEL", "dialog NEWLIBDLG end 1"}));
    EXPECT_TRUE(Libraries().empty());
}

TEST_F(NewLibraryTest, ANameTakenInAnyCaseIsRefused) {
    existing_ = {"Games"};
    EXPECT_EQ(RunNewLibrary("type 101 \"GAMES\"\nclick 1\nanswer RETRY\ntype 101 \"Tools\"\nclick 1\n"), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWLIBDLG open modal", Duplicated + "RETRY",
                                                     "dialog NEWLIBDLG end 1"}));
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Games", "Tools"}));
    EXPECT_EQ(shown_, (std::vector<std::string>{"Games", "Tools"}));
}

TEST_F(NewLibraryTest, NextThreeTimesThenCancelKeepsThreeLibraries) {
    EXPECT_EQ(RunNewLibrary("type 101 \"Work\"\nclick 556\ntype 101 \"Art\"\nclick 556\ntype 101 \"Music\"\n"
                            "click 556\nclick 2\n"),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWLIBDLG open modal", "dialog NEWLIBDLG end 2"}));
    EXPECT_EQ(result_, win::IdCancel);
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Work", "Art", "Music"}));
    EXPECT_EQ(shown_, (std::vector<std::string>{"Art", "Music", "Work"}));
}

TEST_F(NewLibraryTest, WithoutClearDialogsASecondNextRepeatsTheName) {
    EXPECT_EQ(RunNewLibrary("type 101 \"Work\"\nclick 556\nclick 556\nanswer CANCEL\n"), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWLIBDLG open modal", Duplicated + "CANCEL",
                                                     "dialog NEWLIBDLG end 1"}));
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Work"}));
}

TEST_F(NewLibraryTest, ClearDialogsEmptiesTheFieldsAndGoesBackToBlack) {
    store::WorkingSettings().clearDialogs = 1;
    store::WorkingSettings().libColour = 114;
    EXPECT_EQ(RunNewLibrary("type 101 \"Work\"\ncheck 116\nclick 556\nclick 1\nanswer RETRY\ntype 101 \"Art\"\n"
                            "click 1\n"),
              0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWLIBDLG open modal", ProvideName + "RETRY",
                                                     "dialog NEWLIBDLG end 1"}));
    const auto libraries = Libraries();
    ASSERT_EQ(libraries.size(), 2u);
    EXPECT_EQ(libraries[0].colour, store::colour::Red);
    EXPECT_EQ(libraries[1].colour, store::colour::Black);
}

TEST_F(NewLibraryTest, AfterAFailedNextTheNextOkStillKeepsTheDialogOpen) {
    existing_ = {"Work"};
    EXPECT_EQ(RunNewLibrary("type 101 \"Work\"\nclick 556\nanswer RETRY\ntype 101 \"Art\"\nclick 1\nclick 2\n"), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog NEWLIBDLG open modal", Duplicated + "RETRY",
                                                     "dialog NEWLIBDLG end 2"}));
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Work", "Art"}));
}

TEST_F(NewLibraryTest, WithEveryIdentifierGivenOutTheBoxSaysSo) {
    store::StoredSettings().IdCounter(store::IdKind::Library) = 0x7FFFFFFF;
    EXPECT_EQ(RunNewLibrary("type 101 \"Games\"\nclick 1\nanswer CANCEL\n"), 0);
    EXPECT_EQ(transcript_,
              (std::vector<std::string>{"dialog NEWLIBDLG open modal",
                                        "box caption=\"Notification\" text=\"No new library can be made: every library "
                                        "identifier the catalogue can hold has been given out.\" icon=exclamation "
                                        "buttons=retrycancel beep=1 owner=NEWLIBDLG -> CANCEL",
                                        "dialog NEWLIBDLG end 1"}));
    EXPECT_TRUE(Libraries().empty());
}

TEST_F(NewLibraryTest, TheDialogSitsBesideTheMainWindowsRightEdge) {
    int right = 0;
    int mainRight = 0;
    class Probe : public NewRepositoryDlg {
    public:
        Probe(win::Window* parent, int& right) : NewRepositoryDlg(parent, "NEWLIBDLG"), right_(right) {}

    protected:
        std::int16_t DefaultColourButton() const override { return 112; }
        void SetupWindow() override {
            NewRepositoryDlg::SetupWindow();
            right_ = WindowRect().right;
        }
        int& right_;
    };
    EXPECT_EQ(Run("dialog NEWLIBDLG\nclick 2\n",
                  [&](testing::TestMainWindow& mainWindow) {
                      Probe probe(&mainWindow, right);
                      probe.Execute();
                      mainRight = mainWindow.WindowRect().right;
                  }),
              0);
    EXPECT_EQ(right, mainRight - 35);
}

TEST(NewRepositoryColour, TheFirstCheckedOfRedGreenBlueYellowElseBlack) {
    EXPECT_EQ(ColourOfButtons(false, false, false, false), store::colour::Black);
    EXPECT_EQ(ColourOfButtons(true, true, true, true), store::colour::Red);
    EXPECT_EQ(ColourOfButtons(false, true, true, true), store::colour::Green);
    EXPECT_EQ(ColourOfButtons(false, false, true, true), store::colour::Blue);
    EXPECT_EQ(ColourOfButtons(false, false, false, true), store::colour::Yellow);
}

}  // namespace
}  // namespace repodlg
