#include <gtest/gtest.h>

#include "platform/win/dialog.h"
#include "platform/win/window.h"
#include "tests/platform/win/recording_dialog.h"
#include "tests/platform/win/test_dialogs.h"

namespace win {
namespace {

using testing::RecordingDialog;
using DialogTest = testing::ResourceFixture;

TEST_F(DialogTest, AutoRadioButtonsUncheckTheirGroupOnly) {
    RecordingDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.CheckDlgButton(120, true);
    EXPECT_TRUE(dialog.Button(112).UserClick());
    EXPECT_TRUE(dialog.Button(114).UserClick());
    EXPECT_FALSE(dialog.IsDlgButtonChecked(112));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(114));
    EXPECT_TRUE(dialog.IsDlgButtonChecked(120));  // another group
    dialog.CheckRadioButton(112, 114, 113);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(113));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(114));
}

TEST_F(DialogTest, AutoCheckBoxTogglesAndNotifies) {
    RecordingDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    dialog.Button(120).UserClick();
    EXPECT_TRUE(dialog.IsDlgButtonChecked(120));
    dialog.Button(120).UserClick();
    EXPECT_FALSE(dialog.IsDlgButtonChecked(120));
    EXPECT_EQ(dialog.commands.size(), 2u);
    EXPECT_EQ(dialog.commands[0].notification, Notification::Clicked);
}

TEST_F(DialogTest, DisabledButtonIgnoresClicks) {
    RecordingDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.Button(556).UserClick());
    EXPECT_TRUE(dialog.commands.empty());
    dialog.EnableItem(556, true);
    EXPECT_TRUE(dialog.Button(556).UserClick());
}

TEST_F(DialogTest, ModelessDialogEndsWithItsResultAndLosesItsHandle) {
    RecordingDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_NE(dialog.Handle(), NoWindow);
    EXPECT_EQ(FindWindow(dialog.Handle()), &dialog);
    EXPECT_FALSE(dialog.Create());  // already exists
    const WindowHandle handle = dialog.Handle();
    dialog.Button(2).UserClick();
    EXPECT_TRUE(dialog.HasEnded());
    EXPECT_EQ(dialog.Result(), IdCancel);
    EXPECT_FALSE(dialog.Exists());
    EXPECT_EQ(FindWindow(handle), nullptr);
}

TEST_F(DialogTest, MissingTemplateFailsWithoutAWindow) {
    Dialog dialog(nullptr, "NOSUCHDLG");
    EXPECT_EQ(dialog.Execute(), -1);
    EXPECT_FALSE(dialog.Create());
    EXPECT_FALSE(dialog.Exists());
}

class EndsInSetup : public Dialog {
public:
    EndsInSetup() : Dialog(nullptr, "testdlg") {}
    void SetupWindow() override { EndDialog(7); }
};

TEST_F(DialogTest, ModalDialogEndedInSetupReturnsItsResult) {
    EndsInSetup dialog;
    EXPECT_EQ(dialog.Name(), "TESTDLG");
    EXPECT_EQ(dialog.Execute(), 7);
    EXPECT_FALSE(dialog.Exists());
}

TEST_F(DialogTest, WrongIdGivesAStandInInsteadOfACrash) {
    RecordingDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    EditControl& missing = dialog.Edit(999);
    missing.SetText("x");
    EXPECT_EQ(dialog.FindControl(999), nullptr);
    ListBox& notAList = dialog.List(101);  // an edit, not a list
    EXPECT_EQ(notAList.AddString("a"), 0);
    EXPECT_EQ(dialog.GetItemText(101, 10), "");
}

class Counted : public Dialog {
public:
    explicit Counted(bool* deleted) : Dialog(nullptr, "TESTDLG"), deleted_(deleted) {}
    ~Counted() override { *deleted_ = true; }

private:
    bool* deleted_;
};

TEST_F(DialogTest, LayerOwnedModelessDialogIsDeletedAfterItCloses) {
    bool deleted = false;
    Dialog* dialog = CreateModeless(std::make_unique<Counted>(&deleted));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(deleted);
    dialog->Button(1).UserClick();  // ends it from inside its own handler
    EXPECT_TRUE(deleted);
}

TEST_F(DialogTest, DialogUnitsBecomePixelsWithTheBaseUnits) {
    Dialog dialog(nullptr, "TESTDLG");
    ASSERT_TRUE(dialog.Create());
    // the stand-in backend's base units are 6 x 13
    EXPECT_EQ(dialog.DialogUnitsToPixels({4, 8, 40, 16}), (Rect{6, 13, 60, 26}));
    EXPECT_EQ(dialog.WindowRect(), (Rect{15, 16, 315, 211}));
}

class MoveWatcher : public Dialog {
public:
    MoveWatcher() : Dialog(nullptr, "TESTDLG") {}
    std::vector<Point> moves;
    void Moved(Point at) override { moves.push_back(at); }
};

TEST_F(DialogTest, MovingTellsTheDialogAndMinimizeRestoreComeBack) {
    MoveWatcher dialog;
    ASSERT_TRUE(dialog.Create());
    const Rect r = dialog.WindowRect();
    dialog.MoveWindow(r.Offset(10, 0));
    dialog.MoveWindow(r.Offset(10, 0));  // no move
    dialog.UserMoveWindow(r.Offset(0, 5));
    EXPECT_EQ(dialog.moves, (std::vector<Point>{{r.left + 10, r.top}, {r.left, r.top + 5}}));
    dialog.UserSystemCommand(SystemCommandKind::Minimize);
    EXPECT_EQ(dialog.GetShowState(), ShowState::Minimized);
    dialog.UserSystemCommand(SystemCommandKind::Restore);
    EXPECT_EQ(dialog.GetShowState(), ShowState::Normal);
    dialog.UserSystemCommand(SystemCommandKind::Maximize);
    EXPECT_EQ(dialog.GetShowState(), ShowState::Maximized);
}

}  // namespace
}  // namespace win
