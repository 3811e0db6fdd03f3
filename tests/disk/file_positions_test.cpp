// DWFPOS.DAT: the places of deleted file records, handed out again to new
// ones, and the file records written and deleted through it.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "disk/disk_node.h"
#include "disk/file_positions.h"
#include "disk/file_records.h"
#include "disk_fixture.h"
#include "platform/win/script/script_session.h"
#include "store/data_files.h"
#include "store/record_reading.h"

namespace disk_test {
namespace {

constexpr std::int32_t RecordLength = store::FileRecord::Length;

class FilePositionsTest : public DiskTest {
protected:
    void SetUp() override {
        DiskTest::SetUp();
        if (IsSkipped()) return;
        store::VolRecord record;
        record.identifier = 3;
        record.libraryId = LibraryId;
        record.boxId = BoxId;
        record.binId = BinId;
        record.name = "Letters";
        disk_ = disk::DiskNode::Load(record);
    }
    void TearDown() override {
        disk_.reset();
        DiskTest::TearDown();
    }

    store::FileRecord Create(const std::string& name) {
        disk::FoundFile file;
        file.directory = "A:\\LETTERS";
        file.name = name;
        file.comment = "about " + name;
        file.size = 100;
        return disk::CreateFileRecord(file, *disk_);
    }

    // The entries of DWFPOS.DAT as they lie in the file.
    std::vector<std::int32_t> Entries() const {
        const std::vector<std::uint8_t> bytes = start_->ReadHostFile("DWFPOS.DAT");
        std::vector<std::int32_t> entries;
        for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
            entries.push_back(std::int32_t(std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                                           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24));
        }
        return entries;
    }
    void WriteEntries(const std::vector<std::int32_t>& entries) const {
        std::vector<std::uint8_t> bytes;
        for (std::int32_t entry : entries) {
            const std::uint32_t raw = std::uint32_t(entry);
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(raw >> shift));
        }
        start_->WriteHostFile("DWFPOS.DAT", bytes);
    }
    std::uint32_t FilesLength() const {
        return store::GetDataFile(store::DataFile::Files).Stream().Length();
    }

    std::unique_ptr<disk::DiskNode> disk_;
};

TEST_F(FilePositionsTest, TheFirstRecordMakesTheFileWithOneEmptySlotAndGoesAtTheEnd) {
    EXPECT_FALSE(start_->HostFileExists("DWFPOS.DAT"));
    const store::FileRecord record = Create("BANK.TXT");
    EXPECT_EQ(record.position, 0);
    EXPECT_EQ(Entries(), std::vector<std::int32_t>{-1});
    const auto onFile = FileRecordsOnFile();
    ASSERT_EQ(onFile.size(), 1u);
    EXPECT_EQ(onFile[0], record);
    EXPECT_EQ(record.directory, " :\\LETTERS");
    EXPECT_EQ(record.diskId, 3);
    EXPECT_EQ(record.binId, BinId);
    EXPECT_EQ(record.boxId, BoxId);
    EXPECT_EQ(record.libraryId, LibraryId);
    EXPECT_EQ(record.comment, "about BANK.TXT");
}

TEST_F(FilePositionsTest, ThreeDeletedPlacesAreReusedInTheOrderOfTheirEntries) {
    std::vector<store::FileRecord> records;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT"}) records.push_back(Create(name));
    for (int index : {3, 1, 4}) disk::DeleteFileRecord(records[std::size_t(index)]);
    EXPECT_EQ(Entries(), (std::vector<std::int32_t>{3 * RecordLength, 1 * RecordLength, 4 * RecordLength}));
    EXPECT_EQ(FileRecordsOnFile().size(), 2u);

    const std::uint32_t length = FilesLength();
    EXPECT_EQ(Create("F.TXT").position, 3 * RecordLength);
    EXPECT_EQ(Create("G.TXT").position, 1 * RecordLength);
    EXPECT_EQ(Create("H.TXT").position, 4 * RecordLength);
    EXPECT_EQ(FilesLength(), length);
    EXPECT_EQ(Entries(), (std::vector<std::int32_t>{-1, -1, -1}));

    std::vector<std::string> names;
    for (const store::FileRecord& record : FileRecordsOnFile()) names.push_back(record.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "G.TXT", "C.TXT", "F.TXT", "H.TXT"}));
}

TEST_F(FilePositionsTest, MoreNewRecordsThanFreePlacesFillThePlacesThenAppend) {
    std::vector<store::FileRecord> records;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) records.push_back(Create(name));
    disk::DeleteFileRecord(records[0]);
    disk::DeleteFileRecord(records[2]);
    EXPECT_EQ(Create("D.TXT").position, 0);
    EXPECT_EQ(Create("E.TXT").position, 2 * RecordLength);
    EXPECT_EQ(Create("F.TXT").position, 3 * RecordLength);
    EXPECT_EQ(Create("G.TXT").position, 4 * RecordLength);
    EXPECT_EQ(FileRecordsOnFile().size(), 5u);
    // A freed place goes into the first empty slot.
    disk::DeleteFileRecord(records[1]);
    EXPECT_EQ(Entries(), (std::vector<std::int32_t>{RecordLength, -1}));
}

TEST_F(FilePositionsTest, APlaceThatHoldsALiveRecordOrLiesOutsideTheFileIsNeverHandedToANewRecord) {
    std::vector<store::FileRecord> records;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) records.push_back(Create(name));
    disk::DeleteFileRecord(records[1]);
    // An older DWFPOS.DAT than DWFILES.DAT (a restored backup) names live
    // records, a place past the end and one off the record boundaries.
    WriteEntries({0, 2 * RecordLength, 50 * RecordLength, 7, RecordLength});
    const store::FileRecord fresh = Create("D.TXT");
    EXPECT_EQ(fresh.position, RecordLength);
    std::vector<std::string> names;
    for (const store::FileRecord& record : FileRecordsOnFile()) names.push_back(record.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "D.TXT", "C.TXT"}));
    EXPECT_EQ(Entries(), (std::vector<std::int32_t>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(Create("E.TXT").position, 3 * RecordLength);
}

// Offered positions a caller refuses leave the file with the one it takes,
// as asking one by one until a position is taken leaves it.
TEST_F(FilePositionsTest, RefusedPositionsLeaveAsWhenAskedOneByOne) {
    const std::vector<std::int32_t> start{-1, 3 * RecordLength, -1, RecordLength, 0, -1, 5 * RecordLength};
    const auto refusing = [](std::int32_t refused) {
        return [refused](std::int32_t position) { return position != refused && position != 3 * RecordLength; };
    };
    for (const std::int32_t refused : {RecordLength, 0, 5 * RecordLength}) {
        std::vector<std::int32_t> answers[2];
        std::vector<std::int32_t> entries[2];
        for (int together = 0; together < 2; ++together) {
            WriteEntries(start);
            const auto usable = refusing(refused);
            for (int k = 0; k < 3; ++k) {
                std::int32_t position = disk::NoFreePosition;
                if (together) {
                    position = disk::AllocFilePosition(usable);
                } else {
                    do position = disk::AllocFilePosition();
                    while (position != disk::NoFreePosition && !usable(position));
                }
                answers[together].push_back(position);
            }
            entries[together] = Entries();
        }
        EXPECT_EQ(answers[1], answers[0]) << refused;
        EXPECT_EQ(entries[1], entries[0]) << refused;
        EXPECT_EQ(answers[1].back(), disk::NoFreePosition);
    }
}

// A damaged DWFPOS.DAT (256 KB of random entries among negative, duplicated,
// mid-record and out-of-file ones) against a DWFILES.DAT with live, deleted
// and damaged records and a cut record at its end: every new record goes to
// the first entry that still names the place of a record no read yields
// there, each entry offered is emptied, and the rest are appended.
TEST_F(FilePositionsTest, AHostileFreeListHandsOutOnlyPlacesNoRecordIsReadFrom) {
    std::vector<store::FileRecord> records;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT", "G.TXT", "H.TXT"})
        records.push_back(Create(name));
    for (const std::size_t deleted : {1, 3, 5}) disk::DeleteFileRecord(records[deleted]);
    store::RecordStream& stream = store::GetDataFile(store::DataFile::Files).Stream();
    const std::uint8_t unknownType[2] = {0x99, 0x99};
    stream.Seek(6 * RecordLength);
    ASSERT_TRUE(stream.Write(unknownType, 2));
    const std::vector<std::uint8_t> junk(100, 0x5A);
    stream.Seek(8 * RecordLength);
    ASSERT_TRUE(stream.Write(junk.data(), junk.size()));
    stream.Flush();

    std::mt19937 random(28);
    std::vector<std::int32_t> entries(65536);
    for (std::int32_t& entry : entries) entry = std::int32_t(random());
    const std::int32_t planted[] = {INT32_MIN, -2, INT32_MAX, RecordLength / 2, RecordLength, RecordLength,
                                    0, 6 * RecordLength, 100 * RecordLength, 3 * RecordLength,
                                    8 * RecordLength, 5 * RecordLength, 6 * RecordLength, 2 * RecordLength + 1};
    std::size_t at = 17;
    for (const std::int32_t entry : planted) entries[at += 1 + random() % 3000] = entry;
    WriteEntries(entries);

    store::RecordFile& files = store::GetDataFile(store::DataFile::Files);
    std::size_t next = 0;
    std::vector<std::int32_t> given;
    for (int k = 0; k < 8; ++k) {
        std::int32_t expected = disk::NoFreePosition;
        for (; next < entries.size() && expected == disk::NoFreePosition; ++next) {
            const std::int32_t entry = std::exchange(entries[next], disk::NoFreePosition);
            if (entry != disk::NoFreePosition && store::IsRecordPosition<store::FileRecord>(files, entry) &&
                !store::ReadRecordAt<store::FileRecord>(files, entry))
                expected = entry;
        }
        if (expected == disk::NoFreePosition) expected = std::int32_t(FilesLength() - FilesLength() % RecordLength);
        given.push_back(Create("N" + std::to_string(k) + ".TXT").position);
        EXPECT_EQ(given.back(), expected) << k;
        EXPECT_EQ(Entries(), entries) << k;
    }
    EXPECT_EQ(next, entries.size());
    // The deleted places and the damaged record's, each once; then the end.
    EXPECT_EQ(std::vector<std::int32_t>(given.begin(), given.begin() + 5),
              (std::vector<std::int32_t>{RecordLength, 6 * RecordLength, 3 * RecordLength, 5 * RecordLength,
                                         8 * RecordLength}));
}

TEST_F(FilePositionsTest, FreeingIntoNoFileMakesItWithThatPosition) {
    disk::FreeFilePosition(5 * RecordLength);
    EXPECT_EQ(Entries(), std::vector<std::int32_t>{5 * RecordLength});
    EXPECT_EQ(disk::AllocFilePosition(), 5 * RecordLength);
    EXPECT_EQ(disk::AllocFilePosition(), disk::NoFreePosition);
    EXPECT_EQ(Entries(), std::vector<std::int32_t>{-1});
}

TEST_F(FilePositionsTest, AFileThatCannotBeOpenedIsReportedAndNothingIsFree) {
    std::filesystem::create_directory(start_->HostPath("DWFPOS.DAT"));
    win::script::ScriptSession session("answer OK\nanswer OK\n");
    std::int32_t position = 0;
    ASSERT_EQ(session.Run([&] {
        position = disk::AllocFilePosition();
        disk::FreeFilePosition(RecordLength);
    }), 0) << session.Transcript();
    EXPECT_EQ(position, disk::NoFreePosition);
    const std::string box =
        "box caption=\"Error\" text=\"Unable to open or create DWFPos.Dat. Check that the start directory "
        "(~/diskwrt, or DW_HOME) can be written. Check available disk space.\" icon=stop buttons=ok beep=1 owner=none -> OK\n";
    EXPECT_EQ(session.Transcript(), box + box);
}

// Inside a job the entries are read once and kept: every answer and every
// byte of the file must be those of the same calls made one by one.
TEST_F(FilePositionsTest, AJobAnswersAndWritesAsCallsOneByOne) {
    struct Start {
        bool file;
        std::vector<std::int32_t> entries;
    };
    const Start starts[] = {{false, {}}, {true, {}}, {true, {-1, 3 * RecordLength, -1, RecordLength, 0, -1}}};
    const auto calls = [] {
        std::vector<std::int32_t> answers;
        answers.push_back(disk::AllocFilePosition());
        disk::FreeFilePosition(9 * RecordLength);
        for (int k = 0; k < 2; ++k) answers.push_back(disk::AllocFilePosition());
        const std::int32_t freed[] = {7 * RecordLength, 8 * RecordLength};
        disk::FreeFilePositions(freed);
        for (int k = 0; k < 4; ++k) answers.push_back(disk::AllocFilePosition());
        disk::FreeFilePosition(6 * RecordLength);
        answers.push_back(disk::AllocFilePosition());
        return answers;
    };
    for (const Start& start : starts) {
        std::vector<std::int32_t> answers[2];
        std::vector<std::int32_t> entries[2];
        for (int inJob = 0; inJob < 2; ++inJob) {
            std::filesystem::remove(start_->HostPath("DWFPOS.DAT"));
            if (start.file) WriteEntries(start.entries);
            if (inJob) {
                const disk::FilePositionsJob job;
                answers[inJob] = calls();
            } else {
                answers[inJob] = calls();
            }
            entries[inJob] = Entries();
        }
        EXPECT_EQ(answers[1], answers[0]);
        EXPECT_EQ(entries[1], entries[0]);
    }
}

TEST(StoredDirectoryTest, KeepsTheDirectoryWithABlankForTheDriveLetter) {
    EXPECT_EQ(disk::StoredDirectory("A:\\"), " :\\");
    EXPECT_EQ(disk::StoredDirectory("B:\\LETTERS\\1993"), " :\\LETTERS\\1993");
    EXPECT_EQ(disk::StoredDirectory("A:\\" + std::string(80, 'X')).size(), 67u);
    EXPECT_EQ(disk::DirectoryOnDrive(" :\\GAMES", 'B'), "B:\\GAMES");
    store::FileRecord root;
    root.directory = " :\\";
    root.name = "README.TXT";
    EXPECT_EQ(disk::FilePathOnDrive(root, 'A'), "A:\\README.TXT");
    root.directory = " :\\GAMES";
    EXPECT_EQ(disk::FilePathOnDrive(root, 'A'), "A:\\GAMES\\README.TXT");
}

TEST(StoredDirectoryTest, ADamagedDirectoryTextNamesNoPlaceAtAll) {
    // Without its " :\" the text would be taken relative to the current drive.
    for (const char* damaged : {"", " :", "GAMES", "  \\GAMES", " :GAMES"}) {
        EXPECT_EQ(disk::DirectoryOnDrive(damaged, 'A'), "") << damaged;
        store::FileRecord record;
        record.directory = damaged;
        record.name = "README.TXT";
        EXPECT_EQ(disk::FilePathOnDrive(record, 'A'), "") << damaged;
    }
}

}  // namespace
}  // namespace disk_test
