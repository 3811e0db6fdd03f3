// The wait box, the single-drive failure dialog and the welcome dialog.

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "options/options_messages.h"
#include "options/sd_failure_dialog.h"
#include "options/stop_n_go.h"
#include "option_test_support.h"
#include "platform/win/keys.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "tests/support/test_name.h"

namespace options {
namespace {

class WaitBoxTest : public testing::OptionDialogTest {};

TEST_F(WaitBoxTest, ShowsItsTextBesideTheMainWindowUntilItsOpenerCloses) {
    std::string shown;
    bool closedByEscape = true;
    int right = 0;
    int mainRight = 0;
    EXPECT_EQ(Run("", [&](app::MainWindow& mainWindow) {
                  const win::WindowHandle box = OpenWaitBox(message::WaitBackingUp);
                  auto* dialog = dynamic_cast<StopNGo*>(win::FindWindow(box));
                  ASSERT_NE(dialog, nullptr);
                  shown = dialog->Static(WaitText).Text();
                  right = dialog->WindowRect().right;
                  mainRight = mainWindow.WindowRect().right;
                  dialog->UserKey(win::MakeKeyInput(win::Key::Escape));
                  closedByEscape = win::FindWindow(box) == nullptr;
                  CloseWaitBox(box);
                  EXPECT_EQ(win::FindWindow(box), nullptr);
                  CloseWaitBox(box);  // gone already: nothing happens
              }),
              0);
    EXPECT_EQ(shown, "Backing up DW's data files.");
    EXPECT_FALSE(closedByEscape);
    EXPECT_EQ(right, mainRight - 35);
    ASSERT_EQ(transcript_.size(), 2u);
    EXPECT_EQ(transcript_[0], "dialog STOPNGO open modeless");
}

TEST_F(WaitBoxTest, ALongTextShowsItsFirstHundredCharacters) {
    constexpr win::StringId LongText = 64999;
    if (!win::Resources::Instance().FindString(LongText)) {
        const auto error = win::Resources::Instance().AddScript(
            "STRINGTABLE BEGIN 64999, \"" + std::string(120, 'w') + "\" END", "long.rc");
        ASSERT_FALSE(error);
    }
    std::string shown;
    EXPECT_EQ(Run("", [&](app::MainWindow&) {
                  const win::WindowHandle box = OpenWaitBox(LongText);
                  auto* dialog = dynamic_cast<StopNGo*>(win::FindWindow(box));
                  ASSERT_NE(dialog, nullptr);
                  shown = dialog->Static(WaitText).Text();
                  CloseWaitBox(box);
              }),
              0);
    EXPECT_EQ(shown, std::string(100, 'w'));
}

struct FailureCase {
    const char* action;
    std::int16_t result;
    int dialogResult;
};

using dw::test::TestNameOf;

void PrintTo(const FailureCase& c, std::ostream* out) { *out << TestNameOf(c.action); }

class FailureDialogTest : public testing::OptionDialogTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureDialogTest, WritesTheChoiceIntoTheCallersWord) {
    const FailureCase& c = GetParam();
    std::int16_t result = -10;
    int ended = 0;
    EXPECT_EQ(Run(std::string("dialog SDFAILUREDLG\n") + c.action + "\n",
                  [&](app::MainWindow& mainWindow) {
                      SDFailureDlg dialog(result, &mainWindow);
                      ended = dialog.Execute();
                  }),
              0);
    EXPECT_EQ(result, c.result) << c.action;
    EXPECT_EQ(ended, c.dialogResult) << c.action;
}

INSTANTIATE_TEST_SUITE_P(Choices, FailureDialogTest,
                         ::testing::Values(FailureCase{"click 1", 1, 1}, FailureCase{"click 102", 102, 102},
                                           FailureCase{"key Escape", -10, 2}, FailureCase{"key Enter", 1, 1}));

}  // namespace
}  // namespace options
