// The small pieces of disk cataloguing: the directory queue, the attribute
// options, the drive selector and the mount prompt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/directory_queue.h"
#include "disk/drive_selector.h"
#include "disk/mount_drive.h"
#include "disk/scan_options.h"
#include "platform/win/dialog.h"
#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"

namespace disk_test {
namespace {

// The cataloguing helpers are checked here without a disk image or data files. The queue and
// attribute tests call plain functions; the mount tests run a dialog under a script, since
// SelectMountDrive reads a live drive selector and may open message boxes. There the scripted
// click on button 1 reaches Ok, which calls the test's onOk hook while the dialog still exists and
// then closes it. The hook stores its results in locals, which are checked once the session has
// ended, together with the transcript of the boxes shown.
std::vector<std::string> Paths(const disk::DirectoryQueue& queue) {
    std::vector<std::string> paths;
    for (const disk::PathItem& item : queue.Items()) paths.push_back(item.path);
    return paths;
}

TEST(DirectoryQueueTest, KeepsPathsInCaseInsensitiveOrderEachOnce) {
    disk::DirectoryQueue queue;
    // "A:\GAMES" differs from "A:\games" only in case, so it is dropped and the first spelling
    // stays; five of the six paths remain.
    for (const char* path : {"A:\\LETTERS", "A:\\", "A:\\games", "A:\\GAMES\\SAVE", "A:\\GAMES", "A:\\B-SIDE"}) {
        queue.Add(path);
    }
    EXPECT_EQ(Paths(queue), (std::vector<std::string>{"A:\\", "A:\\B-SIDE", "A:\\games", "A:\\GAMES\\SAVE",
                                                      "A:\\LETTERS"}));
    EXPECT_FALSE(queue.Add("a:\\letters"));
    // Removal ignores case too and takes out "A:\games" alone: its subdirectory SAVE stays, which
    // leaves four paths.
    queue.Remove("A:\\GAMES");
    EXPECT_EQ(queue.First().path, "A:\\");
    EXPECT_EQ(queue.Count(), 4u);
    // The path has 93 characters and is stored cut to MaxLength. It sorts last because X follows
    // L, which is why back() finds it.
    EXPECT_TRUE(queue.Add("A:\\" + std::string(90, 'X')));
    EXPECT_EQ(queue.Items().back().path.size(), disk::PathItem::MaxLength);
}

TEST(ScanOptionsTest, NotificationAndClearingByAttribute) {
    using namespace disk::attribute_option;
    struct Case {
        std::uint8_t options;
        std::uint8_t attributes;
        bool notify;
        std::uint8_t kept;
    };
    // Attributes are FAT bits: 0x01 read-only, 0x02 hidden, 0x04 system, 0x20 archive. A notify
    // option reports its own bit and clears nothing; a clear option removes its own bit and
    // reports nothing. For example, ClearHidden on 0x23 drops 0x02 and keeps 0x21.
    const Case cases[] = {
        {NotifyHidden, 0x02, true, 0x02},          {NotifyHidden, 0x01, false, 0x01},
        {NotifyReadOnly, 0x01, true, 0x01},        {NotifySystem, 0x04, true, 0x04},
        {NotifyArchived, 0x20, true, 0x20},        {NotifyArchived, 0x07, false, 0x07},
        {ClearHidden, 0x23, false, 0x21},          {ClearReadOnly, 0x23, false, 0x22},
        {ClearSystem, 0x27, false, 0x23},          {ClearArchived, 0x27, false, 0x07},
        {std::uint8_t(ClearHidden | ClearReadOnly | ClearSystem | ClearArchived), 0x27, false, 0x00},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(disk::NeedsNotification(c.options, c.attributes), c.notify) << int(c.options) << " " << int(c.attributes);
        EXPECT_EQ(disk::ClearedAttributes(c.options, c.attributes), c.kept) << int(c.options) << " " << int(c.attributes);
    }
}

// A dialog of the View Disk family as SelectMountDrive sees it, on the New
// Disk template (whose drive selector is 141).
class MountingTestDialog : public win::Dialog, public disk::MountingDialog {
public:
    // The map has one character per drive, its letter when the drive is offered and # when not. An
    // empty preset leaves the selection as FillDriveSelector made it.
    MountingTestDialog(std::string map, std::string preset) : Dialog(nullptr, "NEWVOLDLG"), map_(map), preset_(preset) {}

    // Runs inside Ok, before the dialog ends; when empty, Ok just closes the dialog.
    std::function<void(MountingTestDialog&)> onOk;
    std::string drive;
    int driveNumber = 0;
    bool singleDrive = false;
    // Counts the mount prompts, so a test can prove that none was shown.
    int prompts = 0;

    win::Dialog& MountDialog() override { return *this; }
    win::ComboBox& MountDriveSelector() override { return Combo(141); }
    const std::string& MountDriveText() const override { return drive; }
    // Receives the chosen drive from SelectMountDrive, as a letter and as a number counted from A
    // = 1.
    void TakeMountDrive(char letter, int number) override {
        drive = std::string(1, letter);
        driveNumber = number;
    }
    void MarkSingleDrive() override { singleDrive = true; }
    win::ButtonChoice PromptForOwnDisk() override {
        ++prompts;
        // The text uses the drive taken by TakeMountDrive, so that call has to come before the
        // prompt or the drive would be missing from it.
        return disk::ShowMountPrompt(*this, "Letters", "LETTERS", drive);
    }

protected:
    void SetupWindow() override {
        disk::FillDriveSelector(Combo(141), map_);
        // The entries must be filled in first, as the preset is looked up among them.
        if (!preset_.empty()) disk::SelectDriveEntry(Combo(141), preset_);
    }
    void Ok() override {
        // Called before EndDialog because the hook reads the combo box and opens boxes owned by
        // this dialog.
        if (onOk) onOk(*this);
        EndDialog(win::IdOk);
    }

private:
    std::string map_;
    std::string preset_;
};

class MountDriveTest : public ::testing::Test {
protected:
    // The dialog template comes from the embedded resources, so they must be installed before a
    // dialog is created; nullopt means no error.
    void SetUp() override { ASSERT_EQ(resources::InstallEmbedded(), std::nullopt); }
};

TEST_F(MountDriveTest, TheDriveSelectorHoldsTheRemovableDrivesInOrder) {
    win::script::ScriptSession session("dialog NEWVOLDLG\nclick 1\n");
    std::vector<std::string> entries;
    // Neither an index nor the -1 of an empty selection, so a hook that never ran cannot pass for
    // a result.
    int selected = -2;
    ASSERT_EQ(session.Run([&] {
        MountingTestDialog dialog("A#C#######################", "");
        dialog.onOk = [&](MountingTestDialog& self) {
            for (const auto& entry : self.Combo(141).Entries()) entries.push_back(entry.text);
            selected = self.Combo(141).GetCurSel();
        };
        dialog.Execute();
    }), 0) << session.Transcript();
    EXPECT_EQ(entries, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(selected, 0);
}

TEST_F(MountDriveTest, ThePromptNamesTheDiskItsLabelAndTheDrive) {
    EXPECT_EQ(disk::MountPromptText("Letters", "LETTERS", "B"), "Please mount disk Letters (LETTERS)\non drive B.");
    win::script::ScriptSession session("dialog NEWVOLDLG\nclick 1\nanswer CANCEL\n");
    // Starts as the opposite of the expected answer: false afterwards shows that the hook ran and
    // that Cancel was passed on as a refusal.
    bool answer = true;
    ASSERT_EQ(session.Run([&] {
        MountingTestDialog dialog("AB########################", "B");
        dialog.onOk = [&](MountingTestDialog& self) { answer = disk::SelectMountDrive(nullptr, self); };
        dialog.Execute();
    }), 0) << session.Transcript();
    EXPECT_FALSE(answer);
    // The line break in the prompt appears in the transcript as a backslash and n, hence the
    // doubled backslash.
    EXPECT_NE(session.Transcript().find("box caption=\"Waiting for Disk Mount.\" text=\"Please mount disk Letters "
                                        "(LETTERS)\\non drive B.\" icon=none buttons=okcancel beep=0 "
                                        "owner=NEWVOLDLG -> CANCEL"),
              std::string::npos)
        << session.Transcript();
}

TEST_F(MountDriveTest, NoDriveChosenIsRefusedAndTheSourcesDriveMeansSingleDriveWithoutAPrompt) {
    win::script::ScriptSession session("dialog NEWVOLDLG\nclick 1\nanswer OK\n");
    bool answer = true;
    ASSERT_EQ(session.Run([&] {
        // Only B is offered and nothing is preset, so no drive is selected. The scripted OK
        // answers the error box, not a mount prompt.
        MountingTestDialog dialog("#B########################", "");
        dialog.onOk = [&](MountingTestDialog& self) { answer = disk::SelectMountDrive(nullptr, self); };
        dialog.Execute();
    }), 0) << session.Transcript();
    EXPECT_FALSE(answer);
    EXPECT_NE(session.Transcript().find("box caption=\"Error\" text=\"Please select a drive to mount the disk on.\" "
                                        "icon=exclamation buttons=ok beep=1 owner=NEWVOLDLG -> OK"),
              std::string::npos)
        << session.Transcript();

    win::script::ScriptSession single("dialog NEWVOLDLG\nclick 1\n");
    MountingTestDialog* source = nullptr;
    ASSERT_EQ(single.Run([&] {
        MountingTestDialog view("AB########################", "");
        // Lower case on purpose: the source's "b" must still match the destination's "B" as the
        // same drive.
        view.drive = "b";
        source = &view;
        MountingTestDialog destination("AB########################", "B");
        // The source is the dialog that gets marked as single drive, while the destination takes
        // the drive. No answer is scripted, since no box may appear.
        destination.onOk = [&](MountingTestDialog& self) { answer = disk::SelectMountDrive(source, self); };
        destination.Execute();
        EXPECT_TRUE(view.singleDrive);
        EXPECT_EQ(destination.prompts, 0);
        EXPECT_EQ(destination.drive, "B");
        EXPECT_EQ(destination.driveNumber, 2);
    }), 0) << single.Transcript();
    // The first half left answer false, so true can only come from this second run.
    EXPECT_TRUE(answer);
}

}  // namespace
}  // namespace disk_test
