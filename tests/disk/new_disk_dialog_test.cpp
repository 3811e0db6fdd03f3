// The New Disk dialog: what it asks for before a disk is recorded, Next for
// several disks in a row, and the values it hands to the scan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/new_disk_dialog.h"
#include "disk/new_disk_entry.h"
#include "disk_fixture.h"
#include "shared/help_context.h"
#include "shared/removable_drive_map.h"
#include "store/settings.h"

namespace disk_test {
namespace {

class NewDiskDialogTest : public DiskTest {
protected:
    void SetUp() override {
        DiskTest::SetUp();
        if (IsSkipped()) return;
        image_ = MakeFloppy("letters.img", "LETTERS");
        dw::test::MtoolsImage tools(image_);
        ASSERT_TRUE(tools.WriteFile("\\NOTE.TXT", "note"));
        Insert(image_);
    }

    std::vector<std::string> DiskNames() const {
        std::vector<std::string> names;
        for (const store::VolRecord& disk : DiskRecordsOnFile()) names.push_back(disk.name);
        return names;
    }

    std::string image_;
};

std::string Box(const std::string& caption, const std::string& text, const std::string& icon,
                const std::string& answer) {
    return "box caption=\"" + caption + "\" text=\"" + text + "\" icon=" + icon +
           " buttons=retrycancel beep=1 owner=NEWVOLDLG -> " + answer + "\n";
}

TEST_F(NewDiskDialogTest, ANameMustBeTypedRetryKeepsTheDialogOpen) {
    std::string transcript;
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        click 1
        answer RETRY
        type 101 "Letters"
        click 1
    )", &transcript), 0) << transcript;
    EXPECT_NE(transcript.find(Box("Notification", "Please provide a name for the disk.", "stop", "RETRY")),
              std::string::npos)
        << transcript;
    EXPECT_EQ(DiskNames(), std::vector<std::string>{"Letters"});
}

TEST_F(NewDiskDialogTest, NextRecordsADiskAndStaysOpenButEveryDiskNeedsAFreshlyTypedName) {
    std::string transcript;
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "First"
        type 110 "The first one"
        click 556
        type 101 "Second"
        click 556
        click 1
        answer CANCEL
    )", &transcript), 0) << transcript;
    EXPECT_NE(transcript.find(Box("Notification", "Please provide a name for the disk.", "stop", "CANCEL")),
              std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("dialog NEWVOLDLG end 1"), std::string::npos) << transcript;
    EXPECT_EQ(DiskNames(), (std::vector<std::string>{"First", "Second"}));
    const auto disks = DiskRecordsOnFile();
    // The comment typed once stays for the next disk of the dialog.
    EXPECT_EQ(disks[1].comment, "The first one");
    std::vector<std::string> shown;
    for (disk::DiskNode* node : BinDisks()) shown.push_back(node->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(NewDiskDialogTest, SizeAndDriveMustBeChosen) {
    // Only settings no dialog could make leave both sizes unchecked.
    store::WorkingSettings().clearDialogs = 1;
    store::WorkingSettings().defaultDiskSize = 0;
    std::string sizeTranscript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"X\"\nclick 1\nanswer CANCEL\n", &sizeTranscript), 0)
        << sizeTranscript;
    EXPECT_NE(sizeTranscript.find(Box("Error", "Please specify the size of the new disk (3.5 or 5.25).",
                                      "exclamation", "CANCEL")),
              std::string::npos)
        << sizeTranscript;
    EXPECT_TRUE(DiskNames().empty());
    store::WorkingSettings().clearDialogs = 0;

    // Without drive A nothing is selected at first.
    shared::SetRemovableDriveMap("#B########################");
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"X\"\nclick 1\nanswer RETRY\nselect 141 \"B\"\nclick 1\n"
                         "answer OK\n",
                         &transcript),
              0)
        << transcript;
    EXPECT_NE(transcript.find(Box("Error", "There is no disk mounted in the specified drive.", "exclamation",
                                  "RETRY")),
              std::string::npos)
        << transcript;
    // Drive B is empty: the check says so and no disk is made.
    EXPECT_NE(transcript.find("box caption=\"Invalid disk or drive!\""), std::string::npos) << transcript;
    EXPECT_TRUE(DiskNames().empty());
}

TEST_F(NewDiskDialogTest, AMethodMustBeChosen) {
    // No dialog leaves all three method buttons clear; an entry that names
    // none of them does.
    disk::NewDiskEntry entry = disk::NewDiskEntry::FromSettings();
    entry.methodControl = 0;
    bool next = false;
    win::script::ScriptSession session("dialog NEWVOLDLG\ntype 101 \"X\"\nclick 1\nanswer RETRY\ncheck 106\nclick 1\n",
                                       start_->ScratchFolder().string());
    ASSERT_EQ(RunScripted(session, [&] { disk::NewDiskDialog(mainWindow_, *bin_, next, entry).Execute(); }), 0)
        << session.Transcript();
    const std::string transcript = session.Transcript();
    EXPECT_NE(transcript.find(Box("Error", "Please specify how the disk is to be processed. ", "exclamation", "RETRY")),
              std::string::npos)
        << transcript;
    // Retry kept the dialog open; the second OK recorded the disk without a scan.
    EXPECT_EQ(DiskNames(), std::vector<std::string>{"X"});
    ASSERT_EQ(DiskRecordsOnFile().size(), 1u);
    EXPECT_EQ(DiskRecordsOnFile()[0].scanned, 0);
}

TEST_F(NewDiskDialogTest, ColourSizeAndDriveGoIntoTheDisk) {
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "Yellow"
        check 115
        check 140
        click 1
    )"), 0);
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].colour, store::colour::Yellow);
    EXPECT_EQ(disks[0].sizeCode, 5);
    EXPECT_EQ(disks[0].drive, "A");
    EXPECT_EQ(disks[0].level, 4);
}

TEST_F(NewDiskDialogTest, TheDialogStartsFromTheUserDefaults) {
    // Through the command's first entry, and through Clear Dialogs.
    for (std::uint8_t clear : {0, 1}) {
        SCOPED_TRACE(int(clear));
        store::WorkingSettings().clearDialogs = clear;
        store::WorkingSettings().diskColour = clear ? 116 : 113;
        store::WorkingSettings().defaultDiskSize = 140;
        store::WorkingSettings().defaultDrive = "A";
        ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Disk\"\nclick 1\n"), 0);
        const auto disks = DiskRecordsOnFile();
        ASSERT_FALSE(disks.empty());
        EXPECT_EQ(disks.back().colour, clear ? store::colour::Red : store::colour::Green);
        EXPECT_EQ(disks.back().sizeCode, 5);
    }
}

TEST_F(NewDiskDialogTest, WithClearDialogsNextStartsTheNextDiskFromTheDefaults) {
    store::WorkingSettings().clearDialogs = 1;
    store::WorkingSettings().diskColour = 114;
    std::string transcript;
    ASSERT_EQ(RunNewDisk(R"(
        dialog NEWVOLDLG
        type 101 "First"
        type 110 "Comment"
        check 116
        check 144
        click 556
        dialog NVDFILECOMMENTDLG
        click 2
        dialog NEWVOLDLG
        type 101 "Second"
        click 1
    )", &transcript), 0) << transcript;
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[0].colour, store::colour::Red);
    EXPECT_EQ(disks[1].colour, store::colour::Blue);
    EXPECT_TRUE(disks[1].comment.empty());
}

TEST_F(NewDiskDialogTest, CancelRecordsNothing) {
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Never\"\nclick 2\n", &transcript), 0) << transcript;
    EXPECT_NE(transcript.find("dialog NEWVOLDLG end 2"), std::string::npos) << transcript;
    EXPECT_TRUE(DiskNames().empty());
    EXPECT_TRUE(FileRecordsOnFile().empty());
    // The dialog was the target of help requests while it was up.
    EXPECT_EQ(shared::CurrentHelpContext().data, 40u);
}

}  // namespace
}  // namespace disk_test
