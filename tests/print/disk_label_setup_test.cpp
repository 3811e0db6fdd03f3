// Define Disk Labels: what the set-up dialog shows and stores, and its checks
// of the file mask.

#include <gtest/gtest.h>

#include "platform/win/script/script_session.h"
#include "print/disk_label_setup_dialog.h"
#include "resources/embedded_resources.h"
#include "store/settings.h"
#include "temporary_start_directory.h"

namespace print_test {
namespace {

class DiskLabelSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_test::TemporaryStartDirectory::ResetStore();
        ASSERT_EQ(resources::InstallEmbedded(), std::nullopt);
    }
    std::string Run(const std::string& script) {
        win::script::ScriptSession session(script);
        EXPECT_EQ(session.Run([] { print::RunDiskLabelSetup(nullptr); }), 0) << session.Transcript();
        return session.Transcript();
    }
};

TEST_F(DiskLabelSetupTest, OkStoresTheChoicesInTheWorkingCopyAndWithSaveInTheSavedOne) {
    Run("dialog VOLLABELSETUPDLG\ncheck 102\ncheck 105\ncheck 64\ncheck 8\nclick 1\n");
    const store::UserSettings& working = store::WorkingSettings();
    EXPECT_EQ(working.diskLabelSize, 102);
    EXPECT_EQ(working.diskAcross, 107);
    EXPECT_EQ(working.diskLabelContents, 105);
    EXPECT_EQ(working.diskLabelNames, 64 | 8);
    EXPECT_EQ(store::StoredSettings().diskLabelSize, -1);  // not saved

    Run("dialog VOLLABELSETUPDLG\ncheck 125\ncheck 104\nclick 1\n");
    EXPECT_EQ(store::WorkingSettings().diskLabelSize, 125);
    EXPECT_EQ(store::WorkingSettings().diskAcross, 108);
    EXPECT_EQ(store::StoredSettings().diskLabelSize, 125);
    EXPECT_EQ(store::StoredSettings().diskAcross, 108);
    EXPECT_EQ(store::StoredSettings().diskLabelContents, 105);
    EXPECT_EQ(store::StoredSettings().diskLabelNames, 64 | 8);
}

TEST_F(DiskLabelSetupTest, TheFileMaskIsCheckedAndCompleted) {
    const std::string transcript = Run(
        "dialog VOLLABELSETUPDLG\ncheck 112\ncheck 104\nclick 1\nanswer OK\n"
        "type 137 \"LETTERSXY\"\nclick 1\nanswer OK\n"
        "type 137 \"letter\"\nclick 1\n");
    EXPECT_NE(transcript.find("box caption=\"Error\" text=\"To select files using the file mask option you must "
                              "provide a valid DOS file name.\" icon=stop buttons=ok beep=1 owner=VOLLABELSETUPDLG"),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("text=\"The file mask is not a valid DOS file mask.\" icon=stop"), std::string::npos);
    EXPECT_EQ(store::WorkingSettings().fileMask, "LETTER.*");
    EXPECT_EQ(store::StoredSettings().fileMask, "LETTER.*");
    EXPECT_EQ(store::WorkingSettings().diskLabelContents, 112);
}

TEST_F(DiskLabelSetupTest, AFailedMaskCheckKeepsWhatWasStoredBeforeIt) {
    Run("dialog VOLLABELSETUPDLG\ncheck 110\ncheck 112\ntype 137 \"ABCDEFGHI\"\nclick 1\nanswer OK\nclick 2\n");
    EXPECT_EQ(store::WorkingSettings().diskLabelSize, 110);
    EXPECT_EQ(store::WorkingSettings().fileMask, "ABCDEFGHI");  // as typed
    EXPECT_EQ(store::StoredSettings().fileMask, "");
}

}  // namespace
}  // namespace print_test
