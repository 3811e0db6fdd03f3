// Reading records back from hand-made files: whole passes, deleted records
// and KeepDeleted, reading by position.

#include <gtest/gtest.h>

#include "record_bytes.h"
#include "store/records.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::DataFile;
using store::RecordStatus;

class RecordReadingTest : public StoreTest {
protected:
    std::vector<std::string> LibraryNames() {
        std::vector<std::string> names;
        for (const store::LibRecord& record : store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library))) {
            names.push_back(record.name);
        }
        return names;
    }
};

TEST_F(RecordReadingTest, APassYieldsActiveRecordsInFileOrderAndClearsTheErrorState) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "Games"), Library(1, 1, "Letters"),
                                                  Library(2, 2, "Tools")}));
    ASSERT_EQ(store::OpenDataFile(DataFile::Library), store::FileState::HasRecords);
    std::vector<store::LibRecord> records = store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1], Library(1, 1, "Letters"));
    EXPECT_TRUE(store::GetDataFile(DataFile::Library).Stream().Good());
}

TEST_F(RecordReadingTest, DeletedLibraryIsSkippedUnlessKeepDeletedIsSet) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "Games"), Library(1, 1, "Gone", RecordStatus::Deleted),
                                                  Library(2, 2, "Tools")}));
    store::OpenDataFile(DataFile::Library);
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Games", "Tools"}));
    store::SetKeepDeleted(true);
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Games", "Gone", "Tools"}));
    store::SetKeepDeleted(false);
}

TEST_F(RecordReadingTest, DeletedFileRecordsAreSkippedEvenWithKeepDeleted) {
    store::FileRecord kept;
    kept.name = "KEEP.TXT";
    store::FileRecord gone;
    gone.name = "GONE.TXT";
    gone.status = RecordStatus::Deleted;
    WriteHostFile("DWFILES.DAT", FileOf(std::vector{gone, kept}));
    store::OpenDataFile(DataFile::Files);
    store::SetKeepDeleted(true);
    std::vector<store::FileRecord> records = store::ReadAllRecords<store::FileRecord>(store::GetDataFile(DataFile::Files));
    store::SetKeepDeleted(false);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "KEEP.TXT");
    EXPECT_EQ(records[0].position, 164) << "a file record's position is where it was read";
}

TEST_F(RecordReadingTest, CorrespondentsAndTicklersAreYieldedDeletedOrNot) {
    store::CorRecord deletedCorrespondent;
    deletedCorrespondent.status = RecordStatus::Deleted;
    deletedCorrespondent.lastName = "Gone";
    WriteHostFile("DWCOR.DAT", FileOf(std::vector{deletedCorrespondent}));
    store::TicklerRecord deletedTickler;
    deletedTickler.status = RecordStatus::Deleted;
    WriteHostFile("DWTICKLE.DAT", FileOf(std::vector{deletedTickler, deletedTickler}));

    store::OpenDataFile(DataFile::Correspondent);
    store::OpenDataFile(DataFile::Tickler);
    EXPECT_EQ(store::ReadAllRecords<store::CorRecord>(store::GetDataFile(DataFile::Correspondent)).size(), 1u);
    EXPECT_EQ(store::ReadAllRecords<store::TicklerRecord>(store::GetDataFile(DataFile::Tickler)).size(), 2u);
}

TEST_F(RecordReadingTest, APassStopsWhenTheVisitorSaysSo) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "A"), Library(1, 1, "B"), Library(2, 2, "C")}));
    store::OpenDataFile(DataFile::Library);
    std::vector<std::string> seen;
    store::ForEachRecord<store::LibRecord>(store::GetDataFile(DataFile::Library), [&seen](const store::LibRecord& record) {
        seen.push_back(record.name);
        return record.name != "B";
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
}

TEST_F(RecordReadingTest, AClosedFileYieldsNothing) {
    EXPECT_TRUE(store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library)).empty());
}

TEST_F(RecordReadingTest, ReadingByPosition) {
    store::TicklerRecord first;
    first.note = "first";
    store::TicklerRecord second;
    second.position = 64;
    second.note = "second";
    WriteHostFile("DWTICKLE.DAT", FileOf(std::vector{first, second}));
    store::OpenDataFile(DataFile::Tickler);
    store::RecordFile& file = store::GetDataFile(DataFile::Tickler);

    std::optional<store::TicklerRecord> read = store::ReadRecordAt<store::TicklerRecord>(file, 64);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->note, "second");
    EXPECT_EQ(file.Stream().Position(), 128u) << "the position is just behind the record";

    for (std::int64_t outside : {-1, -64, 1, 63, 128, 0x7FFFFFC0}) {
        EXPECT_FALSE(store::ReadRecordAt<store::TicklerRecord>(file, outside)) << outside;
    }
    EXPECT_TRUE(file.Stream().Good());
}

TEST_F(RecordReadingTest, ADeletedDiskReadByPositionIsDiscarded) {
    store::VolRecord disk;
    disk.status = RecordStatus::Deleted;
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{disk}));
    store::OpenDataFile(DataFile::Volume);
    EXPECT_FALSE(store::ReadRecordAt<store::VolRecord>(store::GetDataFile(DataFile::Volume), 0));
    store::SetKeepDeleted(true);
    EXPECT_TRUE(store::ReadRecordAt<store::VolRecord>(store::GetDataFile(DataFile::Volume), 0));
    store::SetKeepDeleted(false);
}

TEST_F(RecordReadingTest, AStoredPositionThatDisagreesWithThePlaceIsTakenFromThePlace) {
    store::LibRecord misplaced = Library(1, 0, "Second");
    misplaced.position = 0x40000000;
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "First"), misplaced}));
    store::OpenDataFile(DataFile::Library);
    std::vector<store::LibRecord> records = store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].position, 85);
}

TEST_F(RecordReadingTest, RegistryKnowsTheProgramsTypesInStartUpOrder) {
    std::vector<std::uint16_t> ids;
    for (const store::RecordType& type : store::RecordRegistry::Instance().Types()) ids.push_back(type.typeId);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{50, 1000, 1200, 1400, 1800, 2000, 2500, 2400, 2700}));
    store::RegisterRecordTypes();
    EXPECT_EQ(store::RecordRegistry::Instance().Types().size(), 9u);
}

TEST_F(RecordReadingTest, WithoutRegisteredTypesEveryRecordIsAReadError) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "Games")}));
    store::OpenDataFile(DataFile::Library);
    store::RecordRegistry::Instance().Clear();
    store::RecordStream& stream = store::GetDataFile(DataFile::Library).Stream();
    store::LibRecord record;
    EXPECT_EQ(store::ReadRecord(stream, record), store::ReadResult::Failed);
    EXPECT_EQ(stream.Error(), store::StreamError::UnknownType);
    store::RegisterRecordTypes();
}

}  // namespace
}  // namespace store_test
