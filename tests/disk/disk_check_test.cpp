// The drive and label checks, the label text of a volume-label entry, and
// the prompt to mount a catalogued disk.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "disk/disk_check.h"
#include "disk/mount_drive.h"
#include "disk/volume_label.h"
#include "disk_fixture.h"
#include "platform/dos/dos.h"
#include "platform/win/message_hook.h"

namespace disk_test {
namespace {

TEST(LabelFromVolumeEntryTest, DropsThePeriodAfterTheEighthCharacter) {
    struct Case {
        const char* searchName;
        const char* label;
    };
    const Case cases[] = {
        {"ARCHIVE1.995", "ARCHIVE1995"}, {"LETTERS", "LETTERS"}, {"EIGHTCHR", "EIGHTCHR"},
        {"NINECHAR.S", "NINECHARS"},     {"TENCHARA.BC", "TENCHARABC"}, {"MY DISK", "MY DISK"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(disk::LabelFromVolumeEntry(c.searchName), c.label) << c.searchName;
}

// A hook that, at a key in a message box, does what the user does while the
// box waits: changes the floppy.
std::function<void()> whileTheBoxWaits;

std::int32_t ActInMessageBox(std::int16_t code, std::uint16_t, dw_message_record*) {
    if (code != DW_FILTER_MESSAGEBOX || !whileTheBoxWaits) return 0;
    whileTheBoxWaits();
    return 1;
}

class DiskCheckTest : public DiskTest {
protected:
    void TearDown() override {
        dw_set_message_filter(nullptr);
        whileTheBoxWaits = nullptr;
        DiskTest::TearDown();
    }

    // Runs the check under the script; its answer, and the transcript.
    bool Check(const std::string& script, const std::string* label, std::string& transcript) {
        win::script::ScriptSession session(script);
        bool passed = false;
        EXPECT_EQ(RunScripted(session, [&] { passed = disk::CheckLabelInDrive(label, "a", mainWindow_); }), 0)
            << session.Transcript();
        transcript = session.Transcript();
        return passed;
    }
};

constexpr const char* NoDiskBox =
    "box caption=\"Invalid disk or drive!\" text=\"The specified drive does not have a disk mounted or that disk "
    "is not formatted.\" icon=stop buttons=ok beep=1 owner=main -> OK\n";
constexpr const char* NoLabelBox =
    "box caption=\"Disk needs DOS label!\" text=\"DW uses the DOS label to verify disks. Please label the disk "
    "and press OK when ready or press CANCEL to cancel.\" icon=stop buttons=okcancel beep=1 owner=main -> ";
constexpr const char* OtherLabelBox =
    "box caption=\"Invalid disk or drive!\" text=\"The label on the mounted disk does not match DW's recorded "
    "label.\" icon=stop buttons=ok beep=1 owner=main -> OK\n";

TEST_F(DiskCheckTest, AnEmptyDriveOrAnUnformattedDiskIsNoDisk) {
    std::string transcript;
    EXPECT_FALSE(Check("answer OK\n", nullptr, transcript));
    EXPECT_EQ(transcript, std::string(NoDiskBox));

    const std::string blank = (start_->ScratchFolder() / "unformatted.img").string();
    std::ofstream(blank, std::ios::binary) << std::string(1474560, '\0');
    Insert(blank);
    EXPECT_FALSE(Check("answer OK\n", nullptr, transcript));
    EXPECT_EQ(transcript, std::string(NoDiskBox));
}

TEST_F(DiskCheckTest, ANewDiskNeedsALabelAndPassesOnceOneIsThere) {
    const std::string image = MakeFloppy("nolabel.img", "");
    Insert(image);
    std::string transcript;
    EXPECT_FALSE(Check("answer CANCEL\n", nullptr, transcript));
    EXPECT_EQ(transcript, std::string(NoLabelBox) + "CANCEL\n");

    // The user labels the disk while the box waits and presses OK.
    dw_set_message_filter(&ActInMessageBox);
    whileTheBoxWaits = [&] {
        dw::test::MtoolsImage tools(image);
        ASSERT_TRUE(tools.SetLabel("LABELLED")) << tools.LastError();
    };
    EXPECT_TRUE(Check("key F2\nanswer OK\n", nullptr, transcript));
    EXPECT_EQ(transcript, std::string(NoLabelBox) + "OK\n");
}

TEST_F(DiskCheckTest, InsertingALabelledDiskAtThePromptPassesToo) {
    Insert(MakeFloppy("nolabel.img", ""));
    const std::string labelled = MakeFloppy("labelled.img", "LETTERS");
    dw_set_message_filter(&ActInMessageBox);
    whileTheBoxWaits = [&] { Insert(labelled); };
    const std::string expected = "LETTERS";
    std::string transcript;
    EXPECT_TRUE(Check("key F2\nanswer OK\n", &expected, transcript));
    EXPECT_EQ(transcript, std::string(NoLabelBox) + "OK\n");
}

TEST_F(DiskCheckTest, ADiskRecordedWithoutScanTakesTheSpaceOfTheFloppyInsertedAtThePrompt) {
    const std::string small = MakeFloppy("small.img", "", "720K");
    dw::test::MtoolsImage smallTools(small);
    ASSERT_TRUE(smallTools.WriteFile("\\BIG.DAT", std::string(100000, 'b')));
    Insert(small);
    const std::string labelled = MakeFloppy("labelled.img", "LETTERS");
    dw_set_message_filter(&ActInMessageBox);
    whileTheBoxWaits = [&] { Insert(labelled); };
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Swapped\"\ncheck 106\nclick 1\nkey F2\nanswer OK\n",
                         &transcript),
              0)
        << transcript;
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].label, "LETTERS");
    dw::test::MtoolsImage tools(labelled);
    EXPECT_EQ(disks[0].capacity, CapacityOf(tools));
    EXPECT_EQ(std::uint64_t(disks[0].freeSpace), tools.List("\\")->freeBytes);
}

TEST_F(DiskCheckTest, TheRecordedLabelMustMatchExactlyCaseIncluded) {
    Insert(MakeFloppy("letters.img", "LETTERS"));
    struct Case {
        std::string recorded;
        bool passes;
    };
    for (const Case& c : {Case{"LETTERS", true}, Case{"Letters", false}, Case{"LETTERS1", false},
                          Case{"LETTER", false}}) {
        std::string transcript;
        EXPECT_EQ(Check(c.passes ? "" : "answer OK\n", &c.recorded, transcript), c.passes) << c.recorded;
        EXPECT_EQ(transcript, c.passes ? std::string() : std::string(OtherLabelBox));
    }
}

TEST_F(DiskCheckTest, LabelsOfEightAndOfElevenCharactersCompareWithoutThePeriod) {
    for (const std::string label : {"EIGHTCHR", "ARCHIVE1995", "NINECHARS"}) {
        Insert(MakeFloppy(label + ".img", label));
        std::string transcript;
        EXPECT_TRUE(Check("", &label, transcript)) << label << "\n" << transcript;
        EXPECT_EQ(disk::ReadVolumeLabel('A'), label);
    }
}

TEST_F(DiskCheckTest, TheCurrentDriveAndDirectoriesAreTheSameAfterwards) {
    const std::string image = MakeFloppy("letters.img", "LETTERS");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.MakeDirectory("\\SUB"));
    Insert(image);
    ASSERT_EQ(dos::ChangeDirectory("A:\\SUB"), dos::error::None);
    const std::string expected = "LETTERS";
    for (const std::string recorded : {"LETTERS", "OTHER"}) {
        std::string transcript;
        Check(recorded == expected ? "" : "answer OK\n", &recorded, transcript);
        std::string directory;
        EXPECT_EQ(dos::GetCurrentDrive(), 'C');
        ASSERT_EQ(dos::GetCurrentDirectory('C', directory), dos::error::None);
        EXPECT_EQ(directory, "DISKWRT");
        ASSERT_EQ(dos::GetCurrentDirectory('A', directory), dos::error::None);
        EXPECT_EQ(directory, "SUB");
    }
}

}  // namespace
}  // namespace disk_test
