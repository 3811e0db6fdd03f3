// The reminders at start-up on sound and damaged DWTICKLE.DAT files: what
// is shown, in which order, and that the file is only changed by the
// dialog's own Ok or Delete, and by setting its damage aside.

#include <gtest/gtest.h>

#include <string>

#include "mail_run.h"
#include "store/cor_record.h"
#include "store/settings_record.h"
#include "store/tickler_record.h"

namespace mail_test {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class TicklerSweepTest : public ::testing::Test {
protected:
    void SetUp() override {
        store::SettingsRecord settings = store::SettingsRecord::FirstRun("");
        settings.ticklerOn = ticklerOn_;
        root_.Put("DW.INI", Bytes(settings));
        store::CorRecord john;
        john.firstName = "John";
        john.lastName = "Smith";
        root_.Put("DWCOR.DAT", Bytes(john));
    }

    store::TicklerRecord Due(std::size_t place, std::int32_t diskPosition, store::DateRecord date = {2000, 1, 1}) {
        store::TicklerRecord tickler;
        tickler.position = std::int32_t(place * store::TicklerRecord::Length);
        tickler.diskPosition = diskPosition;
        tickler.mailingDate = {1999, 12, 1};
        tickler.tickleDate = date;
        tickler.note = "call John";
        return tickler;
    }

    // Marks the disk mailed with the tickler at `place`, as Send leaves it;
    // returns its position.
    std::int32_t Mailed(const std::string& name, std::size_t place) {
        std::string disks;
        std::int32_t position = -1;
        for (store::VolRecord disk : Decoded<store::VolRecord>(root_.File("DWVOL.DAT"))) {
            if (disk.name == name) {
                disk.status = store::RecordStatus::Mailed;
                disk.ticklerPosition = std::int32_t(place * store::TicklerRecord::Length);
                position = disk.position;
            }
            disks += Bytes(disk);
        }
        root_.Put("DWVOL.DAT", disks);
        return position;
    }

    std::uint8_t ticklerOn_ = 1;
    MailRoot root_;
};

TEST_F(TicklerSweepTest, DueTicklersComeInFileOrderAndLaterOnesWait) {
    const std::int32_t tetris = Mailed("Tetris", 0);
    const std::int32_t doom = Mailed("Doom 1", 1);
    const std::int32_t doom2 = Mailed("Doom 2", 3);
    store::TicklerRecord dropped = Due(2, doom);
    dropped.status = store::RecordStatus::Deleted;
    const std::string file =
        Bytes(Due(0, tetris)) + Bytes(Due(1, doom, {9999, 12, 31})) + Bytes(dropped) + Bytes(Due(3, doom2));
    root_.Put("DWTICKLE.DAT", file);

    const auto run = root_.Run("dialog TICKLERDLG\nclick 1\ndialog TICKLERDLG\nclick 999\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Occurrences(run.transcript, "dialog TICKLERDLG open"), 2u) << run.transcript;
    store::TicklerRecord deleted = Due(3, doom2);
    deleted.status = store::RecordStatus::Deleted;
    EXPECT_EQ(root_.File("DWTICKLE.DAT"), file.substr(0, 3 * 64) + Bytes(deleted));
}

// What a Send or a Receive cut short between its two writes leaves: a
// tickler whose disk is not out with it. The next start drops it unshown.
TEST_F(TicklerSweepTest, ATicklerWhoseDiskIsNotOutWithItIsDroppedUnshown) {
    struct Case {
        const char* what;
        std::int32_t disk;
        bool shown;
    };
    const Case cases[] = {
        {"tickler written, disk not yet mailed (Send)", root_.Disk("Tetris").position, false},
        {"disk out with this tickler", Mailed("Doom 1", 1), true},
        {"disk out with another tickler", Mailed("Panzer", 9), false},
    };
    std::string file;
    for (std::size_t place = 0; place < std::size(cases); ++place) file += Bytes(Due(place, cases[place].disk));
    root_.Put("DWTICKLE.DAT", file);
    const auto run = root_.Run("dialog TICKLERDLG\nclick 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Occurrences(run.transcript, "dialog TICKLERDLG open"), 1u) << run.transcript;
    const auto left = Decoded<store::TicklerRecord>(root_.File("DWTICKLE.DAT"));
    ASSERT_EQ(left.size(), std::size(cases));
    for (std::size_t place = 0; place < std::size(cases); ++place)
        EXPECT_EQ(left[place].status == store::RecordStatus::Active, cases[place].shown) << cases[place].what;
}

TEST_F(TicklerSweepTest, ANoteChangedInTheReminderIsKeptWholeInPlace) {
    root_.Put("DWTICKLE.DAT", Bytes(Due(0, Mailed("Tetris", 0))));
    const std::string note(40, 'x');
    ASSERT_EQ(root_.Run("dialog TICKLERDLG\ntype 173 \"" + note + "\"\nclick 1\n").exitCode, 0);
    store::TicklerRecord kept = Due(0, root_.Disk("Tetris").position);
    kept.note = note;
    EXPECT_EQ(root_.File("DWTICKLE.DAT"), Bytes(kept));
}

TEST_F(TicklerSweepTest, DamagedRecordsAreSetAsideWithOneMessageAndTheFileIsKept) {
    store::TicklerRecord wrongKind = Due(0, 0);
    std::string badType = Bytes(wrongKind);
    badType[0] = char(0x34);
    badType[1] = char(0x12);
    // A disk and a correspondent that do not exist.
    store::TicklerRecord nowhere = Due(1, 129 * 1000);
    nowhere.correspondentPosition = 297 * 50;
    const std::string sound = Bytes(nowhere) + Bytes(Due(2, Mailed("Tetris", 2)));
    const std::string file = badType + sound + "short";
    root_.Put("DWTICKLE.DAT", file);

    const auto run = root_.Run("answer OK\nanswer OK\ndialog TICKLERDLG\nclick 1\ndialog TICKLERDLG\nclick 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(Occurrences(run.transcript, "DWTICKLE.DAT is damaged from byte 0 on:"), 1u) << run.transcript;
    EXPECT_EQ(Occurrences(run.transcript, "A reminder in DWTICKLE.DAT is damaged and cannot be shown."), 0u)
        << run.transcript;
    EXPECT_EQ(Occurrences(run.transcript, "Can't find the disk indicated."), 1u) << run.transcript;
    EXPECT_EQ(Occurrences(run.transcript, "dialog TICKLERDLG open"), 2u) << run.transcript;
    EXPECT_EQ(root_.File("DWTICKLE.BAD"), file);
    const std::string repaired = root_.File("DWTICKLE.DAT");
    ASSERT_EQ(repaired.size(), 4 * store::TicklerRecord::Length);
    EXPECT_EQ(repaired.substr(store::TicklerRecord::Length, sound.size()), sound);
}

class TicklerOffTest : public TicklerSweepTest {
protected:
    TicklerOffTest() { ticklerOn_ = 0; }
};

TEST_F(TicklerOffTest, NoReminderIsShownAndTheFileIsNotOpened) {
    root_.Put("DWTICKLE.DAT", Bytes(Due(0, root_.Disk("Tetris").position)));
    const auto run = root_.Run("");
    ASSERT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_EQ(run.transcript.find("TICKLERDLG"), std::string::npos) << run.transcript;
}

}  // namespace
}  // namespace mail_test
