// The disk-label queue DWVLAB.DAT: queueing from a View Disk dialog, the one
// size it takes, the print run that empties it, and damaged files.

#include <gtest/gtest.h>

#include "platform/print/printer_driver.h"
#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "print/disk_label_commands.h"
#include "print/disk_label_queue.h"
#include "shared/label_queues.h"
#include "store/settings.h"
#include "view_disk_fixture.h"

namespace print_test {
namespace {

class DiskLabelQueueTest : public diskview_test::ViewDiskTest {
protected:
    void SetUp() override {
        ViewDiskTest::SetUp();
        store::StoredSettings().queuedDiskSize = 0;
    }
    void TearDown() override {
        shared::DiskLabelQueue().Close();
        ViewDiskTest::TearDown();
    }

    // Queues the disk's label from a View Disk dialog; the transcript.
    std::string Queue(const disk::DiskNode& disk, const std::string& script, bool& closes) {
        win::script::ScriptSession session(script);
        EXPECT_EQ(session.Run([&] {
            win::Dialog view(nullptr, "VIEWVOLBLUE3DLG");
            ASSERT_TRUE(view.Create());
            view.SetItemText(183, "Home");
            view.SetItemText(184, "Letters Box");
            view.SetItemText(185, "1993");
            closes = print::QueueDiskLabel(view, disk);
            view.Destroy();
        }),
                  0)
            << session.Transcript();
        return session.Transcript();
    }

    // Print Disk Labels from a main window, under the script.
    static int RunPrint(win::script::ScriptSession& session) {
        return session.Run([] {
            win::FrameWindow mainWindow("DiskWrgt", "Diskwright");
            ASSERT_TRUE(mainWindow.Create(""));
            print::PrintDiskLabels(mainWindow);
        });
    }

    std::size_t QueueLength() const {
        return start_->HostFileExists("DWVLAB.DAT") ? start_->ReadHostFile("DWVLAB.DAT").size() : 0;
    }
};

TEST_F(DiskLabelQueueTest, LabelsOfOneSizeAreQueuedAndTheOtherSizeIsRefused) {
    auto small = MakeDisk("Atlas", 0, 3, {});
    auto large = MakeDisk("Bank", 0, 5, {});
    bool closes = false;
    Queue(*small, "", closes);
    EXPECT_TRUE(closes);
    Queue(*small, "", closes);
    EXPECT_EQ(QueueLength(), 2 * store::DiskLabelRecord::Length);
    EXPECT_EQ(store::StoredSettings().queuedDiskSize, 3);
    const std::string refused = Queue(*large, "answer OK\n", closes);
    EXPECT_FALSE(closes);
    EXPECT_NE(refused.find("box caption=\"Error\" text=\"You've already selected one size of volume labels to print. "
                           "Please print those first.\" icon=exclamation buttons=ok beep=1 owner=VIEWVOLBLUE3DLG"),
              std::string::npos)
        << refused;
    EXPECT_EQ(QueueLength(), 2 * store::DiskLabelRecord::Length);

    std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries;
    ASSERT_EQ(print::ReadDiskLabelQueue(entries), print::QueueReading::Loaded);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Name(), "Atlas");
    EXPECT_EQ(entries[0]->LibraryName(), "Home");
    EXPECT_EQ(entries[0]->BoxName(), "Letters Box");
    EXPECT_EQ(entries[0]->BinName(), "1993");
}

TEST_F(DiskLabelQueueTest, ASizeRememberedWithoutQueuedLabelsRefusesNothing) {
    store::StoredSettings().queuedDiskSize = 5;  // DW.INI kept it; DWVLAB.DAT has gone
    auto small = MakeDisk("Atlas", 0, 3, {});
    bool closes = false;
    const std::string transcript = Queue(*small, "", closes);
    EXPECT_TRUE(closes);
    EXPECT_EQ(transcript.find("box "), std::string::npos) << transcript;
    EXPECT_EQ(store::StoredSettings().queuedDiskSize, 3);
    EXPECT_EQ(QueueLength(), store::DiskLabelRecord::Length);
}

TEST_F(DiskLabelQueueTest, PrintingEmptiesTheQueueAndForgetsItsSize) {
    auto small = MakeDisk("Atlas", 0, 3, {});
    bool closes = false;
    Queue(*small, "", closes);
    store::WorkingSettings().diskLabelSize = 101;
    store::WorkingSettings().diskAcross = 106;
    store::WorkingSettings().diskLabelContents = 9;
    win::script::ScriptSession session("dialog DWPRINTDIALOG\nclick 1\n");
    ASSERT_EQ(RunPrint(session), 0) << session.Transcript();
    EXPECT_NE(session.Transcript().find("print text page=1 x=0 y=54 \"LETTERS\"\n"), std::string::npos)
        << session.Transcript();
    EXPECT_FALSE(start_->HostFileExists("DWVLAB.DAT"));
    EXPECT_EQ(store::StoredSettings().queuedDiskSize, 0);
    EXPECT_FALSE(shared::DiskLabelQueue().IsOpen());
}

TEST_F(DiskLabelQueueTest, CancellingThePrintDialogOrLackingALabelSizeKeepsTheQueue) {
    auto small = MakeDisk("Atlas", 0, 3, {});
    bool closes = false;
    Queue(*small, "", closes);
    store::WorkingSettings().diskLabelSize = 101;
    win::script::ScriptSession cancelled("dialog DWPRINTDIALOG\nclick 2\n");
    ASSERT_EQ(RunPrint(cancelled), 0) << cancelled.Transcript();
    EXPECT_EQ(QueueLength(), store::DiskLabelRecord::Length);

    store::WorkingSettings().diskLabelSize = -1;  // never set up
    win::script::ScriptSession unset("answer OK\n");
    ASSERT_EQ(RunPrint(unset), 0) << unset.Transcript();
    EXPECT_NE(unset.Transcript().find("No disk label size has been set up."), std::string::npos) << unset.Transcript();
    EXPECT_EQ(unset.Transcript().find("print start"), std::string::npos);
    EXPECT_EQ(QueueLength(), store::DiskLabelRecord::Length);
    EXPECT_EQ(store::StoredSettings().queuedDiskSize, 3);
}

TEST_F(DiskLabelQueueTest, ADamagedQueueIsReportedAndKept) {
    auto small = MakeDisk("Atlas", 0, 3, {});
    std::vector<std::uint8_t> good(store::DiskLabelRecord::Length);
    disk::DiskLabelEntry::FromDisk(*small, "Home", "Box", "Bin")->ToLabelRecord().Encode(good);
    std::vector<std::uint8_t> wrongType = good;
    wrongType[0] = 0xE8;  // 1000, a library record
    wrongType[1] = 0x03;
    std::vector<std::uint8_t> unknownType = good;
    unknownType[0] = 0x34;
    unknownType[1] = 0x12;
    std::vector<std::uint8_t> cutShort(good.begin(), good.begin() + 100);
    std::vector<std::uint8_t> goodThenBad = good;
    goodThenBad.insert(goodThenBad.end(), wrongType.begin(), wrongType.end());
    for (const auto& bytes : {wrongType, unknownType, cutShort, goodThenBad}) {
        shared::DiskLabelQueue().Close();
        start_->WriteHostFile("DWVLAB.DAT", bytes);
        win::script::ScriptSession session("answer OK\n");
        store::WorkingSettings().diskLabelSize = 101;
        ASSERT_EQ(RunPrint(session), 0) << session.Transcript();
        EXPECT_NE(session.Transcript().find("DWVLAB.DAT is damaged."), std::string::npos) << session.Transcript();
        EXPECT_EQ(session.Transcript().find("print start"), std::string::npos);
        EXPECT_EQ(start_->ReadHostFile("DWVLAB.DAT"), bytes);
    }
}

}  // namespace
}  // namespace print_test
