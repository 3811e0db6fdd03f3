// The window manager's close button on a dialog: one with Close on its
// system menu closes as that item does; one without leaves by its own
// Cancel, else its OK, as if pressed; one with neither (a wait box) stays
// for its operation to close.
#include "platform/win/qt/dialog_widget.h"
#include "tests/platform/win/qt/screen_fixture.h"

namespace win::qt::testing {
namespace {

constexpr const char* kCloseScript = R"(
NOMENUDLG DIALOG 10, 10, 120, 40
STYLE POPUP | CAPTION | MODALFRAME
CAPTION "No Menu"
BEGIN
  DEFPUSHBUTTON "OK", 1, 4, 20, 40, 14, GROUP | TABSTOP
  PUSHBUTTON "Cancel", 2, 50, 20, 40, 14, TABSTOP
END

OKONLYDLG DIALOG 10, 10, 120, 40
STYLE POPUP | CAPTION | MODALFRAME
CAPTION "OK Only"
BEGIN
  DEFPUSHBUTTON "OK", 1, 4, 20, 40, 14, GROUP | TABSTOP
END

WAITDLG DIALOG 10, 10, 120, 30
STYLE POPUP | CAPTION
CAPTION "Please Wait"
BEGIN
  LTEXT "Working", 100, 4, 4, 100, 8
END
)";

class WindowCloseTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        const auto error = Resources::Instance().AddScript(kCloseScript, "close_test.rc");
        ASSERT_FALSE(error) << error->Describe();
    }
};

TEST_F(WindowCloseTest, TheTitleBarCloseLeavesTheDialogByItsOwnWayOut) {
    struct Case {
        const char* templateName;
        std::vector<ScreenDialog::Seen> commands;  // what the close sends
        bool closed;
    };
    const Case cases[] = {
        {"QTDLG", {{IdCancel, Notification::Clicked}}, true},      // Close of its system menu
        {"NOMENUDLG", {{IdCancel, Notification::Clicked}}, true},  // its Cancel pressed
        {"OKONLYDLG", {{IdOk, Notification::Clicked}}, true},      // its OK pressed
        {"WAITDLG", {}, false},                                    // its operation closes it
    };
    for (const Case& c : cases) {
        ScreenDialog dialog(nullptr, c.templateName);
        ASSERT_TRUE(dialog.Create()) << c.templateName;
        Settle();
        const WindowHandle handle = dialog.Handle();
        WidgetOf(dialog).close();
        Settle();
        EXPECT_EQ(dialog.commands, c.commands) << c.templateName;
        EXPECT_EQ(FindWindow(handle) == nullptr, c.closed) << c.templateName;
        if (FindWindow(handle)) dialog.EndDialog(IdCancel);
        Settle();
    }
}

}  // namespace
}  // namespace win::qt::testing
