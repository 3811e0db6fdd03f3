// Scans and updates of floppies that are damaged, taken out or swapped
// while they are read, and of a catalogue that cannot grow: what is read is
// recorded and what is not is said, a swapped floppy is never recorded as
// the first, and a failing write ends the scan after one message.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "disk/disk_update.h"
#include "disk/medium_watch.h"
#include "disk_fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/win/script/script_backend.h"
#include "store/data_files.h"
#include "store/record_writing.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/platform/fat/image_editor.h"
#include "tests/support/loop_device.h"
#include "tests/support/write_protection.h"

namespace disk_test {
namespace {

std::size_t SlotOf(dw::test::ImageEditor& image, const char* paddedName, std::uint32_t directory = 0) {
    const std::optional<std::size_t> slot = image.FindSlot(paddedName, directory);
    if (!slot) throw std::runtime_error(std::string("no slot ") + paddedName);
    return *slot;
}

// "directory|name" of every active file record.
std::map<std::string, store::FileRecord> ByPath(const std::vector<store::FileRecord>& records) {
    std::map<std::string, store::FileRecord> byPath;
    for (const store::FileRecord& record : records) byPath[record.directory + "|" + record.name] = record;
    return byPath;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class ScanFaultTest : public DiskTest {
protected:
    void SetUp() override {
        DiskTest::SetUp();
        win::script::SetDriveHandlers(
            [](char drive, const std::string& hostPath) { return dos::DriveTable::Instance().Insert(drive, hostPath); },
            [](char drive) { return dos::DriveTable::Instance().Eject(drive); });
    }
    void TearDown() override {
        win::script::SetDriveHandlers(nullptr, nullptr);
        DiskTest::TearDown();
    }
};

TEST_F(ScanFaultTest, ABlankInANameIsRecordedAndADamagedEntryIsSkippedAndNamed) {
    const std::string image = MakeFloppy("damaged.img", "DAMAGED");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.MakeDirectory("\\SUB"));
    for (const char* file : {"\\A.TXT", "\\BROKEN.TXT", "\\SPACE.TXT", "\\C.TXT", "\\SUB\\D.TXT", "\\SUB\\E.TXT"}) {
        ASSERT_TRUE(tools.WriteFile(file, std::string(600, 'x')));
    }
    {
        dw::test::ImageEditor editor(image);
        const std::size_t space = SlotOf(editor, "SPACE   TXT");
        const char* blank = "MY FILE TXT";
        std::copy(blank, blank + 11, editor.Bytes().begin() + std::ptrdiff_t(space));
        // A start cluster past the end of the floppy, in the root and in \SUB.
        editor.SetFirstCluster(SlotOf(editor, "BROKEN  TXT"), 4000);
        editor.SetFirstCluster(SlotOf(editor, "D       TXT", editor.FirstCluster(SlotOf(editor, "SUB        "))), 4001);
        editor.Save();
    }
    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Damaged\"\nclick 1\nanswer OK\n", &transcript), 0)
        << transcript;
    EXPECT_NE(transcript.find("box caption=\"Warning!\" text=\"Not all of the disk could be read. It has been recorded "
                              "without what these places hold:\\nA:\\\\ (DOS error 31)\\nA:\\\\SUB (DOS error 31)\" "
                              "icon=exclamation buttons=ok beep=1 owner=NEWVOLDLG -> OK"),
              std::string::npos)
        << transcript;

    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].scanned, 1);
    const auto records = ByPath(FileRecordsOnFile());
    std::vector<std::string> paths;
    for (const auto& [path, record] : records) paths.push_back(path);
    EXPECT_EQ(paths, (std::vector<std::string>{" :\\SUB|E.TXT", " :\\|A.TXT", " :\\|C.TXT", " :\\|MY FILE.TXT"}));
}

// The floppy taken out, or another put in, at the notification of the third file.
struct SwapCase {
    const char* name;
    const char* action;
};

void PrintTo(const SwapCase& swap, std::ostream* out) { *out << swap.name; }

class ScanSwapTest : public ScanFaultTest, public testing::WithParamInterface<SwapCase> {};

TEST_P(ScanSwapTest, RecordsNothingAndWritesNothingToTheOtherFloppy) {
    const std::string image = MakeFloppy("first.img", "FIRST");
    dw::test::MtoolsImage tools(image);
    for (const char* file : {"\\A.TXT", "\\B.TXT", "\\HIDDEN.TXT", "\\D.TXT"}) ASSERT_TRUE(tools.WriteFile(file, file));
    ASSERT_TRUE(tools.SetAttributes("\\HIDDEN.TXT", "+h"));
    ASSERT_TRUE(tools.MakeDirectory("\\EMPTY"));
    const std::string other = MakeFloppy("other.img", "OTHER");
    dw::test::MtoolsImage otherTools(other);
    ASSERT_TRUE(otherTools.MakeDirectory("\\EMPTY"));
    ASSERT_TRUE(otherTools.WriteFile("\\X.TXT", "x"));
    ASSERT_TRUE(otherTools.SetAttributes("\\X.TXT", "+h"));
    const std::vector<std::uint8_t> otherBefore = [&] {
        std::ifstream in(other, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk(std::string("dialog NEWVOLDLG\ntype 101 \"First\"\ncheck 1530\ncheck 1535\nclick 1\n"
                                     "dialog NVDFILENOTIFICATIONDLG\n") +
                             GetParam().action + "\nclick 1\nanswer OK\n",
                         &transcript),
              0)
        << transcript;
    EXPECT_NE(transcript.find("box caption=\"Error\" text=\"The disk was taken out or changed while it was being read. "
                              "Nothing has been recorded.\" icon=stop buttons=ok beep=1 owner=NEWVOLDLG -> OK"),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(DiskRecordsOnFile().empty());
    EXPECT_TRUE(FileRecordsOnFile().empty());
    EXPECT_TRUE(BinDisks().empty());
    std::ifstream in(other, std::ios::binary);
    EXPECT_TRUE(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}) == otherBefore)
        << "the other floppy was written";
    ExpectSound(image);
}

INSTANTIATE_TEST_SUITE_P(Swaps, ScanSwapTest,
                         testing::Values(SwapCase{"TakenOut", "eject A"},
                                         SwapCase{"Replaced", "insert A \"other.img\""}),
                         [](const testing::TestParamInfo<SwapCase>& param) { return std::string(param.param.name); });

// The same in a real drive, which sees no link change and whose kernel
// cache keeps the first floppy's sectors: A: is a loop device, and the other
// floppy is written over its backing file at the notification of the
// hidden file, while 200 more files wait to be read.
TEST_F(ScanFaultTest, OnABlockDeviceAFloppyReplacedMidScanIsNeitherRecordedNorWritten) {
    const std::string image = MakeFloppy("first.img", "FIRST");
    dw::test::MtoolsImage tools(image);
    for (const char* file : {"\\A.TXT", "\\B.TXT", "\\HIDDEN.TXT"}) ASSERT_TRUE(tools.WriteFile(file, file));
    ASSERT_TRUE(tools.SetAttributes("\\HIDDEN.TXT", "+h"));
    ASSERT_TRUE(tools.MakeDirectory("\\EMPTY"));
    ASSERT_TRUE(tools.MakeDirectory("\\MANY"));
    for (int k = 0; k < 200; ++k) ASSERT_TRUE(tools.WriteFile("\\MANY\\F" + std::to_string(k) + ".TXT", "many"));
    const std::string other = MakeFloppy("other.img", "OTHER");
    dw::test::MtoolsImage otherTools(other);
    ASSERT_TRUE(otherTools.MakeDirectory("\\EMPTY"));
    ASSERT_TRUE(otherTools.MakeDirectory("\\MANY"));
    for (int k = 0; k < 20; ++k) ASSERT_TRUE(otherTools.WriteFile("\\MANY\\G" + std::to_string(k) + ".TXT", "other"));
    const std::vector<std::uint8_t> otherBefore = dw::test::ReadHostBytes(other);
    const std::string drive = (start_->ScratchFolder() / "drive.img").string();
    std::filesystem::copy_file(image, drive);
    dw::test::LoopDevice loop(drive);
    if (!loop.Attached()) GTEST_SKIP() << loop.Failure();
    Insert(loop.Path());
    win::script::SetDriveHandlers(
        [&](char letter, const std::string& path) { return letter == 'A' && loop.Swap(path); }, nullptr);
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"First\"\ncheck 1530\ncheck 1535\nclick 1\n"
                         "dialog NVDFILENOTIFICATIONDLG\ninsert A \"other.img\"\nclick 1\nanswer OK\n",
                         &transcript),
              0)
        << transcript;
    EXPECT_NE(transcript.find("text=\"The disk was taken out or changed while it was being read. Nothing has been "
                              "recorded.\""),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(DiskRecordsOnFile().empty());
    EXPECT_TRUE(FileRecordsOnFile().empty());
    EXPECT_TRUE(dw::test::ReadHostBytes(drive) == otherBefore) << "the new floppy was written";
    ExpectSound(drive);
}

TEST_F(ScanFaultTest, AFloppyCutShortOrSwappedIsNoLongerTheSame) {
    const std::string image = MakeFloppy("watched.img", "WATCHED");
    const std::string other = MakeFloppy("other.img", "OTHER");
    Insert(image);
    disk::MediumWatch watch('A');
    dos::FileHandle handle = 0;
    ASSERT_EQ(dos::Create("A:\\OURS.TXT", 0, handle), dos::error::None);
    ASSERT_EQ(dos::Close(handle), dos::error::None);
    EXPECT_TRUE(watch.StillSame()) << "our own writes keep the floppy the same";
    std::filesystem::resize_file(image, 200 * 1024);
    EXPECT_FALSE(watch.StillSame());

    Insert(other);
    disk::MediumWatch second('A');
    Insert(image);
    EXPECT_FALSE(second.StillSame());
    Insert(other);
    EXPECT_FALSE(second.StillSame()) << "once changed, it stays changed";
    disk::MediumWatch third('A');
    Insert("");
    EXPECT_FALSE(third.StillSame());
}

// \FAKE is a "directory" whose cluster lies inside BIG.DAT, where the file
// holds zeros: it looks empty. The scan must not write its marker there,
// and the update must not remove it (freeing the file's clusters).
TEST_F(ScanFaultTest, ADirectoryInsideAFileIsNeitherMarkedNorRemoved) {
    const std::string image = MakeFloppy("crossed.img", "CROSSED");
    dw::test::MtoolsImage tools(image);
    std::string big(4000, 'b');
    std::fill(big.begin() + 1024, big.begin() + 1536, '\0');
    ASSERT_TRUE(tools.WriteFile("\\BIG.DAT", big));
    ASSERT_TRUE(tools.WriteFile("\\FAKE", ""));
    {
        dw::test::ImageEditor editor(image);
        const std::size_t fake = SlotOf(editor, "FAKE       ");
        editor.Bytes()[fake + 11] = dos::attribute::Directory;
        editor.SetFirstCluster(fake, std::uint16_t(editor.FirstCluster(SlotOf(editor, "BIG     DAT")) + 2));
        editor.Save();
    }
    const auto bytes = [&image] {
        std::ifstream in(image, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<std::uint8_t> before = bytes();
    Insert(image);
    std::string transcript;
    RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Crossed\"\nclick 1\nanswer OK\n", &transcript);
    EXPECT_TRUE(bytes() == before) << "the scan wrote to the floppy\n" << transcript;
    const std::string named = "A:\\\\FAKE (DOS error 31)";
    EXPECT_NE(transcript.find(named), std::string::npos) << transcript;
    const auto disks = BinDisks();
    ASSERT_EQ(disks.size(), 1u) << transcript;
    win::script::ScriptSession session("answer OK\n", start_->ScratchFolder().string());
    RunScripted(session, [&] { disk::UpdateDisk(*disks[0], "A"); });
    EXPECT_TRUE(bytes() == before) << "the update wrote to the floppy";
    EXPECT_NE(session.Transcript().find(named), std::string::npos) << session.Transcript();
    EXPECT_EQ(tools.ReadFile("\\BIG.DAT"), big);
}

// An empty directory of a write-protected floppy gets no marker, so the
// catalogue cannot show it: the scan records the rest and names it once.
TEST_F(ScanFaultTest, AnEmptyDirectoryOfAWriteProtectedFloppyIsNamed) {
    const std::string image = MakeFloppy("locked.img", "LOCKED");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.MakeDirectory("\\EMPTY"));
    ASSERT_TRUE(tools.MakeDirectory("\\FULL"));
    ASSERT_TRUE(tools.WriteFile("\\FULL\\A.TXT", "a"));
    dw::test::WriteProtection protection(image);
    if (!protection.Holds()) GTEST_SKIP() << "this file system cannot make the image read-only for root";
    Insert(image);
    std::string transcript;
    RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Locked\"\nclick 1\nanswer OK\nanswer OK\n", &transcript);
    EXPECT_EQ(Count(transcript, "DW could not write its marker file into these empty directories"), 1u)
        << transcript;
    EXPECT_NE(transcript.find("empty directories (is the disk write-protected?). They are not recorded, so they "
                              "cannot be chosen for a move or copy:\\nA:\\\\EMPTY (DOS error 19)\""),
              std::string::npos)
        << transcript;
    const auto disks = BinDisks();
    ASSERT_EQ(disks.size(), 1u) << transcript;
    ASSERT_TRUE(disks[0]->Files());
    const auto byPath = ByPath(*disks[0]->Files());
    EXPECT_EQ(byPath.count(" :\\FULL|A.TXT"), 1u);
    EXPECT_EQ(byPath.size(), 1u);
}

// A file-size limit stands in for a full disk under the start directory: the
// file records stop fitting after a few.
class FullStartDirectoryTest : public ScanFaultTest {
protected:
    void SetUp() override {
        ScanFaultTest::SetUp();
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
        ScanFaultTest::TearDown();
    }

    // From now on DWFILES.DAT takes `records` more file records (and no file
    // larger than it can be written).
    void LimitFileRecords(int records) {
        store::RecordFile& files = store::GetDataFile(store::DataFile::Files);
        // The limit must stay above every other file the test writes: the floppy image.
        store::FileRecord filler;
        filler.status = store::RecordStatus::Deleted;
        while (files.Stream().Length() < 200 * 1024) {
            filler.position = std::int32_t(files.Stream().Length());
            ASSERT_EQ(store::WriteRecord(files, filler), store::StreamError::None);
        }
        rlimit limit = saved_;
        limit.rlim_cur = files.Stream().Length() + rlim_t(records) * store::FileRecord::Length;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(FullStartDirectoryTest, AScanThatCannotWriteItsRecordsSaysSoOnceAndRecordsNothing) {
    const std::string image = MakeFloppy("many.img", "MANY", "160K");
    dw::test::MtoolsImage tools(image);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(tools.WriteFile("\\F" + std::to_string(i) + ".TXT", "f"));
    Insert(image);
    LimitFileRecords(5);
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Many\"\nclick 1\nanswer OK\n", &transcript), 0) << transcript;
    EXPECT_EQ(Count(transcript, "box "), 1u) << transcript;
    EXPECT_NE(transcript.find("box caption=\"Error\" text=\"Unable to write to DWFile.Dat.\" icon=exclamation"),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(BinDisks().empty());
    EXPECT_TRUE(DiskRecordsOnFile().empty());
    EXPECT_TRUE(FileRecordsOnFile().empty()) << "the partial records stay behind";
}

TEST_F(FullStartDirectoryTest, AnUpdateThatCannotWriteNewRecordsSaysSoOnce) {
    const std::string image = MakeFloppy("grow.img", "GROW", "160K");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\FIRST.TXT", "f"));
    Insert(image);
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Grow\"\nclick 1\n"), 0);
    const auto disks = BinDisks();
    ASSERT_EQ(disks.size(), 1u);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(tools.WriteFile("\\N" + std::to_string(i) + ".TXT", "n"));
    LimitFileRecords(3);
    win::script::ScriptSession session("answer OK\n", start_->ScratchFolder().string());
    RunScripted(session, [&] { disk::UpdateDisk(*disks[0], "A"); });
    EXPECT_EQ(Count(session.Transcript(), "box "), 1u) << session.Transcript();
    EXPECT_EQ(FileRecordsOnFile().size(), 1u + 3u);
}

}  // namespace
}  // namespace disk_test
