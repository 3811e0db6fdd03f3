#include <gtest/gtest.h>

#include "tests/platform/win/recording_dialog.h"
#include "tests/platform/win/test_dialogs.h"

namespace win {
namespace {

using testing::RecordingDialog;

class EditControlTest : public testing::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        ASSERT_TRUE(dialog_.Create());
    }
    RecordingDialog dialog_{nullptr};
};

TEST_F(EditControlTest, TypingSetsTheModifiedFlagAndSettingClearsIt) {
    EditControl& edit = dialog_.Edit(101);
    EXPECT_FALSE(edit.IsModified());
    EXPECT_TRUE(edit.UserType("Games"));
    EXPECT_TRUE(edit.IsModified());
    EXPECT_EQ(dialog_.commands, (std::vector<RecordingDialog::Seen>{{101, Notification::Changed}}));
    edit.SetText("Other");
    EXPECT_FALSE(edit.IsModified());
    EXPECT_EQ(edit.Text(), "Other");
    // typed and erased again: still modified, with an empty text
    edit.UserType("x");
    edit.UserType("");
    EXPECT_TRUE(edit.IsModified());
    EXPECT_EQ(edit.Text(), "");
}

TEST_F(EditControlTest, LimitCutsTypingButNotTheProgramsText) {
    EditControl& edit = dialog_.Edit(101);
    edit.LimitText(5);
    edit.UserType("abcdefgh");
    EXPECT_EQ(edit.Text(), "abcde");
    edit.SetText("abcdefgh");
    EXPECT_EQ(edit.Text(), "abcdefgh");
    EXPECT_EQ(edit.TextUpTo(3), "abc");
    edit.LimitText(0);
    EXPECT_EQ(edit.Limit(), EditControl::DefaultLimit);
}

TEST_F(EditControlTest, UpperCaseStyleConvertsTypedAndSetText) {
    EditControl& edit = dialog_.Edit(102);
    edit.UserType("a:\\games");
    EXPECT_EQ(edit.Text(), "A:\\GAMES");
    edit.SetText("mixed Case");
    EXPECT_EQ(edit.Text(), "MIXED CASE");
}

TEST_F(EditControlTest, ReadOnlyAndDisabledEditsRefuseTyping) {
    EditControl& readOnly = dialog_.Edit(103);
    EXPECT_TRUE(readOnly.IsMultiLine());
    EXPECT_FALSE(readOnly.UserType("x"));
    readOnly.SetText("Line 1\r\nLine 2");
    EXPECT_EQ(readOnly.Text(), "Line 1\r\nLine 2");
    EditControl& edit = dialog_.Edit(101);
    edit.Enable(false);
    EXPECT_FALSE(edit.UserType("x"));
    EXPECT_FALSE(edit.IsModified());
    EXPECT_TRUE(dialog_.commands.empty());
}

TEST_F(EditControlTest, RetypingTheSameTextSendsNoChange) {
    EditControl& edit = dialog_.Edit(101);
    edit.SetText("same");
    EXPECT_TRUE(edit.UserType("same"));
    EXPECT_FALSE(edit.IsModified());
    EXPECT_TRUE(dialog_.commands.empty());
}

}  // namespace
}  // namespace win
