// The user-defaults dialog in scripted runs: what set-up shows from the
// working copies, what Ok takes into the working copies and the stored
// record, and the two checks that keep the dialog open.

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "option_test_support.h"
#include "options/user_defaults_dialog.h"
#include "platform/win/button_control.h"

namespace options {
namespace {

using testing::DriveMap;

// The dialog with a look at its controls right after set-up.
class ProbedDefaults : public DWUserDefaultsDlg {
public:
    using DWUserDefaultsDlg::DWUserDefaultsDlg;

    std::vector<std::string> drives;
    int selectedDrive = -2;
    std::set<win::ControlId> checked;
    std::string editor;
    std::size_t editorLimit = 0;
    win::Rect rect;

protected:
    void SetupWindow() override {
        DWUserDefaultsDlg::SetupWindow();
        for (const auto& entry : Combo(user_defaults::Drive).Entries()) drives.push_back(entry.text);
        selectedDrive = Combo(user_defaults::Drive).GetCurSel();
        for (const auto& control : Controls()) {
            const auto* button = dynamic_cast<const win::ButtonControl*>(control.get());
            if (button && button->IsChecked()) checked.insert(button->Id());
        }
        editor = Edit(user_defaults::Editor).Text();
        editorLimit = Edit(user_defaults::Editor).Limit();
        rect = WindowRect();
    }
};

class UserDefaultsTest : public testing::OptionDialogTest {
protected:
    // One run of the dialog answered by `script` (after its "dialog" line).
    int RunDialog(const std::string& script) {
        return Run("dialog DWUSERDEFAULTSDLG\n" + script, [](app::MainWindow& mainWindow) {
            DWUserDefaultsDlg dialog(&mainWindow);
            dialog.Execute();
        });
    }
    // A run that only looks at set-up and cancels.
    void Probe() {
        ASSERT_EQ(Run("dialog DWUSERDEFAULTSDLG\nclick 2\n",
                      [this](app::MainWindow& mainWindow) {
                          ProbedDefaults dialog(&mainWindow);
                          dialog.Execute();
                          probed_ = std::move(dialog.drives);
                          selected_ = dialog.selectedDrive;
                          checked_ = dialog.checked;
                          editor_ = dialog.editor;
                          editorLimit_ = dialog.editorLimit;
                          dialogRight_ = dialog.rect.right;
                          mainRight_ = mainWindow.WindowRect().right;
                      }),
                  0);
    }

    store::UserSettings& Working() { return store::WorkingSettings(); }
    store::SettingsRecord& Stored() { return store::StoredSettings(); }

    std::vector<std::string> probed_;
    int selected_ = -2;
    std::set<win::ControlId> checked_;
    std::string editor_;
    std::size_t editorLimit_ = 0;
    int dialogRight_ = 0;
    int mainRight_ = 0;
};

TEST_F(UserDefaultsTest, SetupShowsTheWorkingCopies) {
    Working().defaultDrive = "B";
    Working().defaultDiskSize = 140;
    Working().libColour = 113;
    Working().boxColour = 114;
    Working().binColour = 116;
    Working().diskColour = 115;
    Working().clearDialogs = 1;
    Working().ticklerOn = 0;
    Working().autoBackup = 1;
    Working().editorPath = "C:\\ED.EXE";
    Working().useAssociation = 0;
    Probe();
    EXPECT_EQ(probed_, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(selected_, 1);
    EXPECT_EQ(checked_, (std::set<win::ControlId>{140, 113, 122, 129, 134, 150, 153}));
    EXPECT_EQ(editor_, "C:\\ED.EXE");
    EXPECT_EQ(editorLimit_, 80u);
    EXPECT_EQ(dialogRight_, mainRight_ - 35);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog DWUSERDEFAULTSDLG open modal",
                                                     "dialog DWUSERDEFAULTSDLG end 2"}));
}

TEST_F(UserDefaultsTest, FirstRunValuesSelectDriveAAndBlack) {
    Probe();
    EXPECT_EQ(selected_, 0);
    EXPECT_EQ(checked_, (std::set<win::ControlId>{139, 112, 120, 125, 130, 117}));
    EXPECT_EQ(editor_, "C:\\WINDOWS\\NOTEPAD.EXE");
}

TEST_F(UserDefaultsTest, WithoutRemovableDrivesTheListIsEmptyAndOkStoresA) {
    shared::SetRemovableDriveMap(DriveMap(""));
    Probe();
    EXPECT_TRUE(probed_.empty());
    EXPECT_EQ(RunDialog("click 1\n"), 0);
    EXPECT_EQ(Working().defaultDrive, "A");
    EXPECT_EQ(Stored().defaultDrive, "");
}

TEST_F(UserDefaultsTest, AFirstFloppyBIsNotSelectedUntilChosen) {
    shared::SetRemovableDriveMap(DriveMap("B"));
    Probe();
    EXPECT_EQ(probed_, (std::vector<std::string>{"B"}));
    EXPECT_EQ(selected_, -1);
    EXPECT_EQ(RunDialog("select 141 \"B\"\ncheck 160\nclick 1\n"), 0);
    EXPECT_EQ(Working().defaultDrive, "B");
    EXPECT_EQ(Stored().defaultDrive, "B");
}

TEST_F(UserDefaultsTest, SaveOptionsSetsTheStoredValuesToo) {
    EXPECT_EQ(RunDialog("check 160\ncheck 131\ncheck 140\ncheck 151\ncheck 127\ncheck 150\nuncheck 117\nclick 1\n"),
              0);
    for (const store::UserSettings* settings : {&Working(), static_cast<store::UserSettings*>(&Stored())}) {
        EXPECT_EQ(settings->diskColour, 113);
        EXPECT_EQ(settings->binColour, 114);
        EXPECT_EQ(settings->defaultDiskSize, 140);
        EXPECT_EQ(settings->ticklerOn, 1);
        EXPECT_EQ(settings->clearDialogs, 1);
        EXPECT_EQ(settings->useAssociation, 0);
        EXPECT_EQ(settings->defaultDrive, "A");
    }
}

TEST_F(UserDefaultsTest, WithoutSaveOnlyTheWorkingCopiesChange) {
    EXPECT_EQ(RunDialog("check 135\ncheck 116\nclick 1\n"), 0);
    EXPECT_EQ(Working().diskColour, 116);
    EXPECT_EQ(Working().libColour, 116);
    EXPECT_EQ(Stored().diskColour, 112);
    EXPECT_EQ(Stored().libColour, 112);
}

TEST_F(UserDefaultsTest, AutoBackupWithoutSaveKeepsTheDialogOpenAndTheValuesTaken) {
    EXPECT_EQ(RunDialog("check 153\ncheck 124\nclick 1\nanswer OK\nclick 2\n"), 0);
    EXPECT_EQ(transcript_,
              (std::vector<std::string>{
                  "dialog DWUSERDEFAULTSDLG open modal",
                  "box caption=\"Error\" text=\"If you're going to select the Auto Backup Feature then you also need "
                  "to check the save option.\" icon=exclamation buttons=ok beep=1 owner=DWUSERDEFAULTSDLG -> OK",
                  "dialog DWUSERDEFAULTSDLG end 2"}));
    EXPECT_EQ(Working().autoBackup, 1);
    EXPECT_EQ(Working().boxColour, 116);
    EXPECT_EQ(Stored().autoBackup, 0);
    EXPECT_EQ(Stored().boxColour, 112);
}

TEST_F(UserDefaultsTest, AutoBackupIsStoredWithSaveAndUncheckedOnlyInTheWorkingCopy) {
    EXPECT_EQ(RunDialog("check 153\ncheck 160\nclick 1\n"), 0);
    EXPECT_EQ(Working().autoBackup, 1);
    EXPECT_EQ(Stored().autoBackup, 1);
    EXPECT_EQ(RunDialog("uncheck 153\nclick 1\n"), 0);
    EXPECT_EQ(Working().autoBackup, 0);
    EXPECT_EQ(Stored().autoBackup, 1);
}

TEST_F(UserDefaultsTest, AnEditorNotFoundAsksAndNoKeepsItInTheWorkingCopyOnly) {
    EXPECT_EQ(RunDialog("type 119 \"nosuch.exe\"\ncheck 160\nclick 1\nanswer YES\nclick 1\nanswer NO\n"), 0);
    const std::string box =
        "box caption=\"Error\" text=\"The specified EDITOR does not exist or is not on the PATH. Press \\\"YES\\\" "
        "to try again or \\\"NO\\\" to cancel.\" icon=exclamation buttons=yesno beep=1 owner=main -> ";
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog DWUSERDEFAULTSDLG open modal", box + "YES", box + "NO",
                                                     "dialog DWUSERDEFAULTSDLG end 1"}));
    EXPECT_EQ(Working().editorPath, "NOSUCH.EXE");
    EXPECT_EQ(Stored().editorPath, "C:\\WINDOWS\\NOTEPAD.EXE");
}

TEST_F(UserDefaultsTest, AnEditorFoundInTheCurrentDirectoryIsSaved) {
    dos::testing::TemporaryDrives::WriteHostFile(drives_.HostC() + "/ed.exe", "x");
    EXPECT_EQ(RunDialog("type 119 \"ed.exe\"\ncheck 160\nclick 1\n"), 0);
    EXPECT_EQ(Working().editorPath, "ED.EXE");
    EXPECT_EQ(Stored().editorPath, "ED.EXE");
}

TEST_F(UserDefaultsTest, AnEditorFoundOnThePathIsStoredAsTyped) {
    dos::testing::TemporaryDrives::MakeHostDirectory(drives_.HostC() + "/tools");
    dos::testing::TemporaryDrives::WriteHostFile(drives_.HostC() + "/tools/pe.exe", "x");
    const char* previous = std::getenv("PATH");
    const std::string saved = previous ? previous : "";
    setenv("PATH", (drives_.HostC() + "/tools").c_str(), 1);
    const int code = RunDialog("type 119 \"PE.EXE\"\ncheck 160\nclick 1\n");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Stored().editorPath, "PE.EXE");
}

TEST_F(UserDefaultsTest, AHostPathNamesAHostProgramKeptAsTheDosPathOfTheDriveShowingIt) {
    // The edit upper-cases what is typed; the host's names are found without regard to case.
    const std::string tools = drives_.Root() + "/Host Tools";
    dos::testing::TemporaryDrives::MakeHostDirectory(tools);
    dos::testing::TemporaryDrives::WriteHostFile(tools + "/gnome-text-editor", "x");
    dos::testing::TemporaryDrives::WriteHostFile(tools + "/gedit", "x");
    drives_.Link('z', tools);
    struct Case {
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {tools + "/gedit", "Z:\\GEDIT"},
        {tools + "/gnome-text-editor", "Z:\\GNOME-~1"},  // the alias the drive shows
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RunDialog("type 119 \"" + c.typed + "\"\ncheck 160\nclick 1\n"), 0) << c.typed;
        EXPECT_EQ(Stored().editorPath, c.stored) << c.typed;
        EXPECT_EQ(transcript_.size(), 2u) << "found: no box";
    }
    EXPECT_EQ(RunDialog("type 119 \"" + tools + "/nosuch\"\nclick 1\nanswer NO\n"), 0);
    EXPECT_EQ(transcript_.size(), 3u) << "not found: the box";
    EXPECT_EQ(Working().editorPath.front(), '/') << "kept as typed";
}

TEST_F(UserDefaultsTest, AnUntouchedEditorIsNotLookedFor) {
    EXPECT_EQ(RunDialog("click 1\n"), 0);
    EXPECT_EQ(transcript_, (std::vector<std::string>{"dialog DWUSERDEFAULTSDLG open modal",
                                                     "dialog DWUSERDEFAULTSDLG end 1"}));
    EXPECT_EQ(Working().editorPath, "C:\\WINDOWS\\NOTEPAD.EXE");
}

TEST_F(UserDefaultsTest, TheEditorKeepsItsFirst79Characters) {
    const std::string typed(85, 'E');
    EXPECT_EQ(RunDialog("type 119 \"" + typed + "\"\nclick 1\nanswer NO\n"), 0);
    EXPECT_EQ(Working().editorPath, std::string(79, 'E'));
}

TEST_F(UserDefaultsTest, ReopeningShowsTheWorkingCopiesNotTheStoredValues) {
    EXPECT_EQ(RunDialog("check 150\ncheck 151\ncheck 114\nclick 1\n"), 0);
    EXPECT_EQ(RunDialog("uncheck 151\nclick 1\n"), 0);
    EXPECT_EQ(RunDialog("check 116\nclick 2\n"), 0);
    Probe();
    EXPECT_EQ(checked_, (std::set<win::ControlId>{139, 114, 120, 125, 130, 150, 117}));
    EXPECT_EQ(Stored().libColour, 112);
}

}  // namespace
}  // namespace options
