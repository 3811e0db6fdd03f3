// Record Images over a folder of floppy images made by the tests: raw
// images from mkfs.fat and the mtools, and ImageDisk, TeleDisk, CopyQM and
// CPC DSK images made from them with libdsk's dsktrans; one without a label,
// one that is no FAT floppy, one damaged, one already recorded. The
// catalogue gets the right disks, the summary names every skip with its
// reason, and no image changes by a single byte.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "archive/image_folder.h"
#include "archive/image_recorder.h"
#include "archive/opened_images.h"
#include "archive/record_images_command.h"
#include "archive/record_run.h"
#include "disk/disk_update.h"
#include "disk/marker_file.h"
#include "platform/dos/drive_table.h"
#include "tests/disk/disk_fixture.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/dsktrans.h"
#include "tests/support/mtools_image.h"

namespace disk_test {
namespace {

namespace fs = std::filesystem;

class RecordImagesTest : public DiskTest {
protected:
    void SetUp() override {
        DiskTest::SetUp();
        if (IsSkipped()) return;
        if (!dw::test::HaveDsktrans()) GTEST_SKIP() << "dsktrans (libdsk-utils) is not installed";
        folder_ = start_->ScratchFolder() / "c" / "IMAGES";
        fs::create_directories(folder_);
    }

    // A 1.44M image in the folder with a few nested files and an empty directory.
    std::string MakeImage(const std::string& name, const std::string& label, std::uint32_t seed) {
        const std::string image = MakeFloppy(name, label);
        dw::test::MtoolsImage tools(image);
        EXPECT_TRUE(tools.MakeDirectory("\\DOCS"));
        EXPECT_TRUE(tools.MakeDirectory("\\DOCS\\OLD"));
        EXPECT_TRUE(tools.MakeDirectory("\\EMPTY"));
        for (std::uint32_t index = 0; index < 6; ++index) {
            const std::string path = (index % 2 ? "\\DOCS\\OLD\\F" : "\\F") + std::to_string(index) + ".TXT";
            EXPECT_TRUE(tools.WriteFile(path, dw::test::PatternContent(300 * index + seed, seed + index),
                                        LocalTime(1993, 1 + int(index), 10, 12, 30, 20)))
                << tools.LastError();
        }
        EXPECT_TRUE(tools.SetAttributes("\\F2.TXT", "+r +h"));
        const fs::path target = folder_ / name;
        fs::rename(image, target);
        return target.string();
    }

    std::string Convert(const std::string& raw, const std::string& name, const std::string& type) {
        const std::string target = (folder_ / name).string();
        std::string errors;
        EXPECT_TRUE(dw::test::ConvertImage(raw, target, type, &errors)) << errors;
        return target;
    }

    std::map<std::string, std::vector<std::uint8_t>> FolderBytes() const {
        std::map<std::string, std::vector<std::uint8_t>> bytes;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            if (entry.is_regular_file()) bytes[entry.path().string()] = dw::test::ReadHostBytes(entry.path());
        }
        return bytes;
    }

    archive::RecordRunResult Record(bool nameFromFileName, archive::RecordWatcher* watcher = nullptr,
                                    bool labelMissing = false) {
        archive::ImageRecorder recorder(*bin_, archive::ChoicesForRun(nameFromFileName, labelMissing));
        return archive::RecordImageList(archive::FindImages("C:\\IMAGES", true), recorder, watcher);
    }

    // The records of a disk, as what tells them apart from another disk's.
    static std::vector<std::tuple<std::string, std::string, std::int32_t, std::uint32_t, std::uint8_t, std::string>>
    RecordsOf(std::int32_t diskId) {
        std::vector<std::tuple<std::string, std::string, std::int32_t, std::uint32_t, std::uint8_t, std::string>>
            records;
        for (const store::FileRecord& record : FileRecordsOnFile()) {
            if (record.diskId == diskId)
                records.emplace_back(record.directory, record.name, record.size, record.dateTime,
                                     record.attributes, record.comment);
        }
        return records;
    }

    fs::path folder_;
};

// The directory entry of SUB in the root of a 1.44M image gets a first
// cluster beyond the volume: the directory cannot be read.
void DamageSubdirectory(const std::string& image) {
    std::vector<std::uint8_t> bytes = dw::test::ReadHostBytes(image);
    constexpr std::size_t RootOffset = 19 * 512;
    for (std::size_t entry = RootOffset; entry < RootOffset + 224 * 32; entry += 32) {
        if (std::string(bytes.begin() + long(entry), bytes.begin() + long(entry) + 11) == "SUB        ") {
            bytes[entry + 26] = 0xA0;  // cluster 4000
            bytes[entry + 27] = 0x0F;
        }
    }
    dw::test::WriteHostBytes(image, bytes);
}

TEST_F(RecordImagesTest, AFolderOfImagesBecomesDisksAndEverySkipIsNamedWithItsReason) {
    const std::string games = MakeImage("GAMES.IMG", "GAMES", 1);
    const std::string work = MakeImage("work-raw.tmp", "WORK", 2);
    Convert(work, "WORK.IMD", "imd");
    fs::remove(work);
    const std::string tele = MakeImage("tele-raw.tmp", "TELE", 3);
    Convert(tele, "TELE.TD0", "tele");
    fs::remove(tele);
    const std::string copyqm = MakeImage("copyqm-raw.tmp", "COPYQM", 4);
    fs::create_directories(folder_ / "MORE");
    Convert(copyqm, "MORE/COPYQM.CQM", "copyqm");
    fs::remove(copyqm);
    MakeImage("NOLABEL.IMA", "", 5);
    dw::test::WriteHostBytes((folder_ / "NOTFAT.IMG").string(), std::vector<std::uint8_t>(1474560, 0x5A));
    const std::string damaged = MakeImage("DAMAGED.IMG", "DAMAGED", 6);
    {
        dw::test::MtoolsImage tools(damaged);
        ASSERT_TRUE(tools.MakeDirectory("\\SUB"));
        ASSERT_TRUE(tools.WriteFile("\\SUB\\IN.TXT", "inside"));
    }
    DamageSubdirectory(damaged);
    dw::test::WriteHostBytes((folder_ / "README.TXT").string(), {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i'});

    // GAMES is recorded once before: the run skips it.
    {
        archive::ImageRecorder recorder(*bin_, archive::ChoicesForRun(false));
        archive::FoundImage image{"C:\\IMAGES\\GAMES.IMG", games, "GAMES.IMG"};
        ASSERT_EQ(recorder.Record(image).outcome, archive::ImageOutcome::Recorded);
    }
    const auto before = FolderBytes();

    std::string transcript;
    win::script::ScriptSession session(R"(
        dialog RECORDIMAGESDLG
        type 101 "C:\\IMAGES"
        check 102
        click 1
        answer OK
    )", start_->ScratchFolder().string());
    ASSERT_EQ(RunScripted(session, [&] { archive::RunRecordImagesCommand(mainWindow_, *bin_); }), 0)
        << session.Transcript();
    transcript = session.Transcript();
    EXPECT_NE(transcript.find("box caption=\"Record Images\" text=\"Recorded: 3\\nAlready recorded, skipped: 1\\n"
                              "Skipped:\\nDAMAGED.IMG: damaged at \\\\ (DOS error 31)\\n"
                              "NOLABEL.IMA: no DOS label\\nNOTFAT.IMG: not a FAT floppy\" icon=information"),
              std::string::npos)
        << transcript;

    std::vector<std::string> names;
    for (const disk::DiskNode* disk : BinDisks()) names.push_back(disk->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"COPYQM", "GAMES", "TELE", "WORK"}));
    EXPECT_EQ(DiskRecordsOnFile().size(), 4u);
    for (const store::VolRecord& disk : DiskRecordsOnFile()) {
        SCOPED_TRACE(disk.name);
        EXPECT_EQ(disk.label, disk.name);
        EXPECT_EQ(disk.drive, "A");
        EXPECT_EQ(disk.sizeCode, 3);
        EXPECT_EQ(disk.scanned, 1);
        EXPECT_EQ(disk.capacity, 1457664);
        EXPECT_GT(disk.freeSpace, 0);
        EXPECT_LT(disk.freeSpace, disk.capacity);
        // Six files and the marker record of \EMPTY (\DOCS holds a directory: it is not empty).
        EXPECT_EQ(RecordsOf(disk.identifier).size(), 7u);
    }
    EXPECT_EQ(FolderBytes(), before);
}

TEST_F(RecordImagesTest, EachFormatGivesTheFileRecordsOfTheRawImageItWasMadeFrom) {
    const std::string raw = MakeImage("RAW.IMG", "SAME", 7);
    for (const char* type : {"imd", "tele", "copyqm", "dsk", "edsk"}) Convert(raw, std::string("AS-") + type + ".dsk", type);
    fs::rename(folder_ / "AS-imd.dsk", folder_ / "AS-imd.imd");
    fs::rename(folder_ / "AS-tele.dsk", folder_ / "AS-tele.td0");
    fs::rename(folder_ / "AS-copyqm.dsk", folder_ / "AS-copyqm.cqm");
    const auto before = FolderBytes();

    const archive::RecordRunResult run = Record(true);
    EXPECT_EQ(run.summary.Recorded(), 6u) << run.summary.Text();
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 6u);
    std::int32_t rawId = 0;
    for (const store::VolRecord& disk : disks) {
        if (disk.name == "RAW") rawId = disk.identifier;
    }
    ASSERT_NE(rawId, 0);
    const auto expected = RecordsOf(rawId);
    ASSERT_EQ(expected.size(), 7u);
    // The empty directory is recorded by a marker record, with no marker on the image.
    EXPECT_EQ(std::count_if(expected.begin(), expected.end(),
                            [](const auto& record) {
                                return std::get<0>(record) == " :\\EMPTY" && std::get<1>(record) == disk::MarkerFileName;
                            }),
              1);
    for (const store::VolRecord& disk : disks) {
        SCOPED_TRACE(disk.name);
        EXPECT_EQ(disk.label, "SAME");
        EXPECT_EQ(RecordsOf(disk.identifier), expected);
    }
    EXPECT_EQ(FolderBytes(), before);
    dw::test::MtoolsImage tools(raw);
    const auto empty = tools.List("\\EMPTY");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entries.empty() || empty->entries.size() == 2u);  // at most "." and ".."

    // Run again on the same folder: everything is already there.
    const archive::RecordRunResult again = Record(true);
    EXPECT_EQ(again.summary.Recorded(), 0u);
    EXPECT_EQ(again.summary.AlreadyRecorded(), 6u);
    EXPECT_EQ(DiskRecordsOnFile().size(), 6u);
}

class CancelAfter : public archive::RecordWatcher {
public:
    explicit CancelAfter(std::size_t images) : images_(images) {}
    bool BeforeImage(std::size_t index, std::size_t, const archive::FoundImage&) override { return index < images_; }

private:
    std::size_t images_;
};

TEST_F(RecordImagesTest, ACanceledRecordingKeepsTheWholeDisksRecordedBeforeAndNoPartOfAnother) {
    for (const char* name : {"A1", "A2", "A3", "A4"}) MakeImage(std::string(name) + ".IMG", name, 9);
    CancelAfter watcher(2);
    const archive::RecordRunResult run = Record(false, &watcher);
    EXPECT_EQ(run.summary.Recorded(), 2u);
    EXPECT_NE(run.summary.Text().find("canceled"), std::string::npos) << run.summary.Text();
    const auto disks = DiskRecordsOnFile();
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[0].name, "A1");
    EXPECT_EQ(disks[1].name, "A2");
    std::size_t records = 0;
    for (const store::VolRecord& disk : disks) {
        EXPECT_EQ(RecordsOf(disk.identifier).size(), 7u);
        records += RecordsOf(disk.identifier).size();
    }
    EXPECT_EQ(FileRecordsOnFile().size(), records) << "a record of no disk was left";
}

TEST_F(RecordImagesTest, UpdateKeepsAnEmptyDirectoryRecordedWithoutAMarkerAndWritesNone) {
    const std::string image = MakeImage("KEEP.IMG", "KEEP", 11);
    ASSERT_EQ(Record(false).summary.Recorded(), 1u);
    ASSERT_EQ(BinDisks().size(), 1u);
    disk::DiskNode& recorded = *BinDisks()[0];
    const auto before = RecordsOf(recorded.Identifier());
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\DOCS\\NEW.TXT", "new"));
    Insert(image);
    disk::UpdateDisk(recorded, "A");

    // \EMPTY is still on the floppy and keeps its record; \DOCS, no longer empty, loses its marker record.
    EXPECT_TRUE(tools.List("\\EMPTY"));
    EXPECT_FALSE(tools.ReadFile("\\EMPTY\\DWMARK.DAT"));
    const auto after = RecordsOf(recorded.Identifier());
    auto hasRecord = [](const auto& records, const std::string& directory, const std::string& name) {
        return std::any_of(records.begin(), records.end(), [&](const auto& record) {
            return std::get<0>(record) == directory && std::get<1>(record) == name;
        });
    };
    EXPECT_TRUE(hasRecord(after, " :\\EMPTY", disk::MarkerFileName));
    EXPECT_TRUE(hasRecord(after, " :\\DOCS", "NEW.TXT"));
    EXPECT_EQ(after.size(), before.size() + 1);
    ExpectSound(image);
}

TEST_F(RecordImagesTest, ImagesOpenedWithTheProgramGoIntoDriveAOrAreOfferedToRecordImages) {
    const std::string one = MakeImage("ONE.IMG", "ONE", 12);
    const std::string two = MakeImage("TWO.IMA", "TWO", 13);
    // One image (among names that are no image or no absolute path) goes into A:.
    archive::TakeOpenedImages({one, (folder_ / "README.TXT").string(), "TWO.IMA"});
    EXPECT_EQ(dos::DriveTable::Instance().Target('A'), one);
    EXPECT_TRUE(archive::OpenedImages().empty());

    // Several wait for Record Images, which offers them for the bin selected.
    archive::TakeOpenedImages({one, two});
    ASSERT_EQ(archive::OpenedImages().size(), 2u);
    win::script::ScriptSession session(R"(
        answer YES
        answer OK
    )", start_->ScratchFolder().string());
    ASSERT_EQ(RunScripted(session, [&] { archive::RunRecordImagesCommand(mainWindow_, *bin_); }), 0)
        << session.Transcript();
    EXPECT_NE(session.Transcript().find("text=\"Record the 2 floppy images opened with Diskwright into this bin?\""),
              std::string::npos)
        << session.Transcript();
    EXPECT_NE(session.Transcript().find("text=\"Recorded: 2\\nAlready recorded, skipped: 0\""), std::string::npos)
        << session.Transcript();
    EXPECT_TRUE(archive::OpenedImages().empty());
    EXPECT_EQ(DiskRecordsOnFile().size(), 2u);
}


// A messy archive: a link looping back to the folder, a link to an image,
// a FIFO, a device, an empty file and a bare header named as images. The run
// ends, never waits on the FIFO, and records the one image once.
TEST_F(RecordImagesTest, AMessyFolderEndsAndRecordsEachImageOnce) {
    const std::string good = MakeImage("GOOD.IMG", "GOOD", 14);
    fs::create_directories(folder_ / "SUB");
    fs::create_directory_symlink(folder_, folder_ / "SUB" / "UP");
    fs::create_directory_symlink(folder_ / "SUB", folder_ / "SUB" / "SIDE");
    fs::create_symlink(good, folder_ / "SUB" / "LINK.IMG");
    ASSERT_EQ(::mkfifo((folder_ / "FIFO.IMG").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder_ / "DEV.IMG");
    dw::test::WriteHostBytes((folder_ / "ZERO.IMG").string(), {});
    dw::test::WriteHostBytes((folder_ / "BARE.IMD").string(), {'I', 'M', 'D', ' '});
    const auto before = FolderBytes();

    const archive::RecordRunResult run = Record(false);
    // The link to the image is the one image again; every other name is skipped once.
    EXPECT_EQ(run.summary.Text(), "Recorded: 1\nAlready recorded, skipped: 1\nSkipped:\n"
                                  "BARE.IMD: unreadable\nZERO.IMG: not a FAT floppy")
        << run.summary.Text();
    EXPECT_EQ(DiskRecordsOnFile().size(), 1u);
    EXPECT_EQ(FolderBytes(), before);

    // Dropped or opened with the program, the FIFO and the device are named
    // to the recorder itself: each is unreadable at once.
    archive::ImageRecorder recorder(*bin_, archive::ChoicesForRun(false, true));
    const archive::RecordRunResult dropped = archive::RecordImageList(
        archive::ImagesOfHostFiles({(folder_ / "FIFO.IMG").string(), (folder_ / "DEV.IMG").string()}), recorder,
        nullptr);
    EXPECT_EQ(dropped.summary.Text(), "Recorded: 0\nAlready recorded, skipped: 0\nSkipped:\n"
                                      "FIFO.IMG: unreadable\nDEV.IMG: unreadable");
}

// Two different floppies with the one label become two disks of that name;
// a copy of one of them in another folder is already recorded.
TEST_F(RecordImagesTest, ImagesOfOneLabelBecomeDisksOfOneNameAndACopyIsSkipped) {
    MakeImage("FIRST.IMG", "BACKUP", 15);
    MakeImage("SECOND.IMG", "BACKUP", 16);
    fs::create_directories(folder_ / "COPIES");
    fs::copy_file(folder_ / "SECOND.IMG", folder_ / "COPIES" / "SECOND.IMG");
    const archive::RecordRunResult run = Record(false);
    EXPECT_EQ(run.summary.Recorded(), 2u) << run.summary.Text();
    EXPECT_EQ(run.summary.AlreadyRecorded(), 1u) << run.summary.Text();
    ASSERT_EQ(BinDisks().size(), 2u);
    EXPECT_EQ(DiskRecordsOnFile().size(), 2u);
    EXPECT_EQ(Record(false).summary.AlreadyRecorded(), 3u);
}

// Asked for, an image without a label is given one from its file name, as
// DOS writes it, and recorded under it; nothing else in the folder changes.
TEST_F(RecordImagesTest, AnImageWithoutALabelIsLabelledFromItsFileNameOnlyWhenAsked) {
    MakeImage("GOOD.IMG", "GOOD", 17);
    const std::string bare = MakeImage("Spiele 2.ima", "", 18);
    const std::string raw = MakeImage("imd-raw.tmp", "", 19);
    Convert(raw, "no.label.imd", "imd");
    fs::remove(raw);
    const auto before = FolderBytes();

    EXPECT_EQ(Record(false).summary.Text(), "Recorded: 1\nAlready recorded, skipped: 0\nSkipped:\n"
                                            "no.label.imd: no DOS label\nSpiele 2.ima: no DOS label");
    EXPECT_EQ(FolderBytes(), before);

    // The dialog's choice, with the names from the labels.
    win::script::ScriptSession session(R"(
        dialog RECORDIMAGESDLG
        type 101 "C:\\IMAGES"
        uncheck 103
        check 105
        click 1
        answer OK
    )", start_->ScratchFolder().string());
    ASSERT_EQ(RunScripted(session, [&] { archive::RunRecordImagesCommand(mainWindow_, *bin_); }), 0)
        << session.Transcript();
    EXPECT_NE(session.Transcript().find(
                  "text=\"Recorded: 2\\nLabelled from their file names: 2\\nAlready recorded, skipped: 1\""),
              std::string::npos)
        << session.Transcript();
    std::vector<std::string> names;
    for (const disk::DiskNode* disk : BinDisks()) names.push_back(disk->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"GOOD", "NO_LABEL", "SPIELE 2"}));
    const auto after = FolderBytes();
    EXPECT_EQ(after.at((folder_ / "GOOD.IMG").string()), before.at((folder_ / "GOOD.IMG").string()));

    dw::test::MtoolsImage tools(bare);
    EXPECT_EQ(tools.Label(), std::optional<std::string>("SPIELE 2"));
    ExpectSound(bare);
    const std::string back = (start_->ScratchFolder() / "back.img").string();
    std::string errors;
    ASSERT_TRUE(dw::test::ConvertImage((folder_ / "no.label.imd").string(), back, "raw", &errors)) << errors;
    EXPECT_EQ(dw::test::MtoolsImage(back).Label(), std::optional<std::string>("NO_LABEL"));
    ExpectSound(back);
    // The labelled disks hold the same files as the image does.
    for (const disk::DiskNode* disk : BinDisks()) EXPECT_EQ(RecordsOf(disk->Identifier()).size(), 7u) << disk->Name();
}

// A disk named from its file name holds the name in the code page, as
// every text of the catalogue: a host name in UTF-8 is spelled so, a
// character the code page has not becomes '?', and the length is counted in
// those characters.
TEST(DiskNameFromFileName, IsTheHostNameInTheCodePageWithoutItsExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"Games 1.imd", "Games 1"},
        {"M\xC3\xBCller.img", "M\x81ller"},
        {"Preis \xE2\x82\xAC" "5.img", "Preis ?5"},
        {"bad \xFF byte.img", "bad ? byte"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.imd",
         std::string(20, '\x82')},
        {".hidden", ".hidden"},
    };
    for (const auto& [fileName, diskName] : cases)
        EXPECT_EQ(archive::DiskNameFromFileName(fileName, 20), diskName) << fileName;
}

// A label from a file name is what LABEL would take: upper case in the code
// page, eleven characters, '_' for what a label cannot hold.
TEST(LabelFromFileName, IsTheDiskNameAsALabelCanHoldIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"M\xC3\xBCller.img", "M\x9A" "LLER"},
        {"a.b;c[1].img", "A_B_C_1_"},
        {"very long file name.img", "VERY LONG F"},
        {"  x  .img", "X"},
        {"Preis \xE2\x82\xAC.img", "PREIS _"},
    };
    for (const auto& [fileName, label] : cases) EXPECT_EQ(archive::LabelFromFileName(fileName), label) << fileName;
}

}  // namespace
}  // namespace disk_test
