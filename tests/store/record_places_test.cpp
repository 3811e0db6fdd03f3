// Where new records go: reuse of deleted records, new identifiers from the
// counters, and identifiers that stay unique when the counters are behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <random>
#include <set>
#include <span>
#include <vector>

#include "record_bytes.h"
#include "store/byte_fields.h"
#include "store/identifier_census.h"
#include "store/store_messages.h"
#include "store/records.h"
#include "store/settings.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::DataFile;
using store::Level;
using store::RecordPlace;
using store::RecordStatus;

class RecordPlacesTest : public StoreTest {
protected:
    // Places, fills and writes a new library, as the node constructor and
    // the New Library dialog do.
    store::LibRecord NewLibrary(const std::string& name) {
        std::optional<RecordPlace> place = store::PlaceNewRecord(Level::Library);
        EXPECT_TRUE(place);
        store::LibRecord record;
        record.identifier = place->identifier;
        record.position = place->position;
        record.name = name;
        EXPECT_TRUE(store::WriteRepositoryRecord(record));
        return record;
    }

    store::BoxRecord NewBox(const std::string& name, std::int32_t libraryId) {
        std::optional<RecordPlace> place = store::PlaceNewRecord(Level::Box);
        EXPECT_TRUE(place);
        store::BoxRecord record;
        record.identifier = place->identifier;
        record.position = place->position;
        record.libraryId = libraryId;
        record.name = name;
        EXPECT_TRUE(store::WriteRepositoryRecord(record));
        return record;
    }
};

TEST_F(RecordPlacesTest, FirstLibrariesOfAnEmptyDirectory) {
    store::LibRecord first = NewLibrary("Games");
    store::LibRecord second = NewLibrary("Letters");
    EXPECT_EQ(first.identifier, 0);
    EXPECT_EQ(first.position, 0);
    EXPECT_EQ(second.identifier, 1);
    EXPECT_EQ(second.position, 85);
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Library), 1);
    EXPECT_EQ(store::StateOf(DataFile::Library), store::FileState::HasRecords);
    EXPECT_EQ(ReadHostFile("DWLIB.DAT").size(), 170u);
}

TEST_F(RecordPlacesTest, ADeletedBoxIsReusedAndTheFileDoesNotGrow) {
    NewBox("First", 0);
    store::BoxRecord second = NewBox("Second", 0);
    NewBox("Third", 0);
    ASSERT_TRUE(store::DeleteRepositoryRecord(second));
    ASSERT_EQ(ReadHostFile("DWBOX.DAT").size(), 3 * 93u);

    std::optional<store::FreeRecord> free = store::FindFreeRecord(Level::Box);
    ASSERT_TRUE(free);
    EXPECT_EQ(*free, (store::FreeRecord{second.identifier, second.position}));
    EXPECT_FALSE(store::KeepDeleted());

    store::BoxRecord again = NewBox("Again", 0);
    EXPECT_EQ(again.identifier, second.identifier);
    EXPECT_EQ(again.position, second.position);
    EXPECT_EQ(ReadHostFile("DWBOX.DAT").size(), 3 * 93u);
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Box), 2);
    EXPECT_FALSE(store::FindFreeRecord(Level::Box));
}

TEST_F(RecordPlacesTest, NewIdentifiersStayAboveTheFilesWhenTheCountersAreBehind) {
    // DW.INI was deleted: the counters are back at -1, the file keeps its identifiers.
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(4, 0, "A"), Library(9, 1, "B"), Library(2, 2, "C")}));
    ASSERT_EQ(store::StoredSettings().IdCounter(store::IdKind::Library), -1);
    store::LibRecord added = NewLibrary("New");
    EXPECT_EQ(added.identifier, 10);
    EXPECT_EQ(added.position, 3 * 85);
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Library), 10);
}

TEST_F(RecordPlacesTest, ADeletedRecordWithTheHighestIdentifierStillCounts) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(3, 0, "A"), Library(8, 1, "B", RecordStatus::Deleted)}));
    store::LibRecord reused = NewLibrary("Reused");
    EXPECT_EQ(reused.identifier, 8);
    store::LibRecord fresh = NewLibrary("Fresh");
    EXPECT_EQ(fresh.identifier, 9) << "8 is in the file again";
}

// Records of the files below name identifiers too: after a lost DW.INI, or
// a crash that left a scan's file records behind, a new repository takes
// none of them.
store::FileRecord FileOfDisk(std::int32_t diskId, std::size_t place, RecordStatus status = RecordStatus::Active) {
    store::FileRecord file;
    file.libraryId = 0;
    file.boxId = 1;
    file.binId = 2;
    file.diskId = diskId;
    file.position = std::int32_t(place * store::FileRecord::Length);
    file.status = status;
    file.directory = " :\\";
    file.name = "F.TXT";
    return file;
}

store::VolRecord Disk(std::int32_t identifier, std::size_t place, RecordStatus status = RecordStatus::Active) {
    store::VolRecord disk;
    disk.identifier = identifier;
    disk.position = std::int32_t(place * store::VolRecord::Length);
    disk.status = status;
    disk.name = "Disk";
    return disk;
}

TEST_F(RecordPlacesTest, NewIdentifiersStayAboveWhatTheFilesBelowName) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0, 0, "A")}));
    WriteHostFile("DWBOX.DAT", FileOf(std::vector{Box(3, 0, 5, "Of a library 5")}));
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{Disk(1, 0)}));
    // Disk 7 never got its record: its scan was cut short.
    WriteHostFile("DWFILES.DAT", FileOf(std::vector{FileOfDisk(1, 0), FileOfDisk(7, 1), FileOfDisk(7, 2)}));
    EXPECT_EQ(NewLibrary("New").identifier, 6);
    std::optional<RecordPlace> disk = store::PlaceNewRecord(Level::Disk);
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->identifier, 8);
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Disk), 8);
}

TEST_F(RecordPlacesTest, ADeletedDisksIdentifierIsNotGivenAgainWhileLeftBehindRecordsNameIt) {
    // A scan took the deleted disk 3's place and identifier and was cut
    // short: its file records name disk 3, whose record stayed deleted.
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{Disk(3, 0, RecordStatus::Deleted), Disk(4, 1)}));
    WriteHostFile("DWFILES.DAT", FileOf(std::vector{FileOfDisk(4, 0), FileOfDisk(3, 1)}));
    EXPECT_EQ(store::PlaceNewRecord(Level::Disk), (RecordPlace{5, 0, true}));
}

TEST_F(RecordPlacesTest, ADeletedDisksIdentifierIsGivenAgainWhenItsFileRecordsWentWithIt) {
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{Disk(3, 0, RecordStatus::Deleted), Disk(4, 1)}));
    WriteHostFile("DWFILES.DAT", FileOf(std::vector{FileOfDisk(4, 0), FileOfDisk(3, 1, RecordStatus::Deleted)}));
    EXPECT_EQ(store::PlaceNewRecord(Level::Disk), (RecordPlace{3, 0, true}));
    // Noted as left behind (a scan that could not delete its records): not again.
    store::NoteOrphanedIdentifier(store::IdKind::Disk, 3);
    EXPECT_EQ(store::PlaceNewRecord(Level::Disk), (RecordPlace{5, 0, true}));
}

TEST_F(RecordPlacesTest, EveryRecordOfARunOfOneDisksFileRecordsCounts) {
    // Disk 3's file records lie together: deleted ones first, then one still
    // active, then a damaged slice and records of the highest disk. The
    // active one alone keeps 3 from being given again.
    store::FileRecord damaged = FileOfDisk(3, 3);
    std::vector<std::uint8_t> files = FileOf(std::vector{FileOfDisk(3, 0, RecordStatus::Deleted),
                                                         FileOfDisk(3, 1, RecordStatus::Deleted), FileOfDisk(3, 2)});
    const std::vector<std::uint8_t> rest = FileOf(std::vector{damaged, FileOfDisk(0x7FFFFFFD, 4), FileOfDisk(0x7FFFFFFD, 5)});
    files.insert(files.end(), rest.begin(), rest.end());
    files[3 * store::FileRecord::Length] ^= 0xFF;  // the type id of the fourth
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{Disk(3, 0, RecordStatus::Deleted), Disk(4, 1)}));
    WriteHostFile("DWFILES.DAT", files);
    EXPECT_EQ(store::PlaceNewRecord(Level::Disk), (RecordPlace{0x7FFFFFFE, 0, true}));
    EXPECT_EQ(store::PlaceNewRecord(Level::Disk), (RecordPlace{0x7FFFFFFF, 0, true}));
    EXPECT_FALSE(store::PlaceNewRecord(Level::Disk));
}

TEST_F(RecordPlacesTest, FileRecordsOfTwoDisksInterleavedAtLengthStillNameBoth) {
    // Places reused across disks: no two neighbours name the same disk, for
    // more records than the census gathers before sorting them down.
    std::vector<store::FileRecord> files;
    for (std::size_t place = 0; place < 70000; ++place) files.push_back(FileOfDisk(place % 2 ? 3 : 4, place));
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{Disk(3, 0, RecordStatus::Deleted), Disk(4, 1)}));
    WriteHostFile("DWFILES.DAT", FileOf(files));
    EXPECT_EQ(store::PlaceNewRecord(Level::Disk), (RecordPlace{5, 0, true}));
}

// The census against a plain count of every record, on hostile files: runs
// of file records whose neighbours differ in an ancestor's last byte or
// only in what the census does not read (position, name), states other than
// active and deleted, damaged type ids, identifiers that are negative, zero
// or at the top of the range, a cut record at the end, and more than the
// census gathers before it sorts down.
TEST_F(RecordPlacesTest, TheCensusOfHostileFilesIsThatOfEveryRecordCountedAlone) {
    const std::int32_t hostile[] = {INT32_MIN, -2, -1, 0, 1, 3, 0x7FFFFFFE, 0x7FFFFFFF};
    std::mt19937 random(28);
    const auto pick = [&] { return hostile[random() % std::size(hostile)]; };
    std::vector<store::VolRecord> disks;
    for (std::size_t place = 0; place < 6; ++place) {
        store::VolRecord disk = Disk(pick(), place, place % 3 == 1 ? RecordStatus::Deleted : RecordStatus::Active);
        disk.libraryId = pick();
        disk.boxId = pick();
        disk.binId = pick();
        disks.push_back(disk);
    }
    std::vector<store::FileRecord> records;
    while (records.size() < 80000) {
        store::FileRecord file = FileOfDisk(pick(), records.size(), random() % 2 ? RecordStatus::Active : RecordStatus::Deleted);
        file.libraryId = pick();
        file.boxId = pick();
        file.binId = pick();
        for (std::size_t run = 1 + random() % 40; run > 0; --run) {
            file.position = std::int32_t(records.size() * store::FileRecord::Length);
            file.name = random() % 2 ? "A.TXT" : "B.TXT";
            records.push_back(file);
        }
    }
    std::vector<std::uint8_t> files = FileOf(records);
    for (std::size_t at = 0; at < files.size(); at += store::FileRecord::Length) {
        switch (random() % 16) {
        case 0: files[at + 17] ^= std::uint8_t(1 + random() % 255); break;  // the disk's highest byte
        case 1: files[at + 22] = std::uint8_t(RecordStatus::Mailed); break;
        case 2: files[at + 22] = 7; break;
        case 3: files[at] ^= 0x40; break;  // type id
        default: break;
        }
    }
    files.insert(files.end(), 100, 0x11);
    const std::vector<std::uint8_t> volumes = FileOf(disks);

    // Every record counted alone: offsets of the identifiers, the status and the type id.
    std::array<std::int64_t, 4> highest{-1, -1, -1, -1};
    std::array<std::set<std::int32_t>, 4> named;
    std::set<std::int32_t> activeDisks;
    const auto count = [&](const std::vector<std::uint8_t>& bytes, std::size_t length, std::uint16_t typeId,
                           std::size_t status, std::array<std::size_t, 4> offsets, bool ownDisk) {
        for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
            const std::span<const std::uint8_t> record(bytes.data() + at, length);
            if (store::GetUint16(record, 0) != typeId) continue;
            const bool active = record[status] != std::uint8_t(RecordStatus::Deleted);
            if (ownDisk && active) activeDisks.insert(store::GetInt32(record, 2));
            for (std::size_t kind = 0; kind < 4; ++kind) {
                if (offsets[kind] == 0) continue;
                const std::int32_t identifier = store::GetInt32(record, offsets[kind]);
                highest[kind] = std::max<std::int64_t>(highest[kind], identifier);
                if (active) named[kind].insert(identifier);
            }
        }
    };
    count(volumes, store::VolRecord::Length, store::VolRecord::TypeId, 7, {85, 89, 93, 0}, true);
    count(files, store::FileRecord::Length, store::FileRecord::TypeId, 22, {2, 6, 10, 14}, false);

    WriteHostFile("DWVOL.DAT", volumes);
    WriteHostFile("DWFILES.DAT", files);
    for (std::size_t kind = 0; kind < 4; ++kind) {
        const auto idKind = store::IdKind(kind);
        EXPECT_EQ(store::HighestIdentifierNamedBelow(idKind), highest[kind]) << kind;
        std::set<std::int32_t> asked(named[kind]);
        asked.insert(std::begin(hostile), std::end(hostile));
        for (const std::int32_t identifier : asked) {
            const bool orphan = named[kind].count(identifier) && !(kind == 3 && activeDisks.count(identifier));
            EXPECT_EQ(store::IsNamedByOrphans(idKind, identifier), orphan) << kind << " " << identifier;
        }
    }
}

TEST_F(RecordPlacesTest, CountersAheadOfTheFileAreFollowed) {
    store::StoredSettings().IdCounter(store::IdKind::Library) = 41;
    EXPECT_EQ(NewLibrary("After").identifier, 42);
}

TEST_F(RecordPlacesTest, IdentifierAtTheTopOfItsRangeLeavesNoNewOne) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(0x7FFFFFFF, 0, "Top")}));
    EXPECT_FALSE(store::PlaceNewRecord(Level::Library));
    EXPECT_EQ(store::OutOfIdentifiersMessage(Level::Library), store::message::NoLibraryIdentifierLeft);
    EXPECT_FALSE(store::OutOfIdentifiersMessage(Level::Box));
    EXPECT_EQ(store::StoredSettings().IdCounter(store::IdKind::Library), -1);
}

TEST_F(RecordPlacesTest, IssueIdentifierLooksAtTheKindsFile) {
    store::CorRecord correspondent;
    correspondent.identifier = 6;
    WriteHostFile("DWCOR.DAT", FileOf(std::vector{correspondent}));
    EXPECT_EQ(store::IssueIdentifier(store::IdKind::Correspondent), 7);
    EXPECT_EQ(store::IssueIdentifier(store::IdKind::Correspondent), 8);
    EXPECT_EQ(store::IssueIdentifier(store::IdKind::Disk), 0);
}

TEST_F(RecordPlacesTest, CorrespondentsAndTicklersReuseDeletedPlaces) {
    store::CorRecord active;
    active.identifier = 0;
    store::CorRecord deleted;
    deleted.identifier = 1;
    deleted.position = 297;
    deleted.status = RecordStatus::Deleted;
    WriteHostFile("DWCOR.DAT", FileOf(std::vector{active, deleted}));
    EXPECT_EQ(store::PlaceNewCorrespondent(), (RecordPlace{1, 297, true}));

    store::TicklerRecord tickler;
    WriteHostFile("DWTICKLE.DAT", FileOf(std::vector{tickler}));
    EXPECT_EQ(store::PlaceNewTickler(), (RecordPlace{-1, 64, false}));
}

TEST_F(RecordPlacesTest, ANewRecordOverwritesAFragmentLeftAtTheEnd) {
    std::vector<std::uint8_t> bytes = FileOf(std::vector{Library(0, 0, "Whole")});
    std::vector<std::uint8_t> cut = FileOf(std::vector{Library(1, 1, "Cut")});
    bytes.insert(bytes.end(), cut.begin(), cut.begin() + 40);
    WriteHostFile("DWLIB.DAT", bytes);

    store::LibRecord added = NewLibrary("Added");
    EXPECT_EQ(added.position, 85);
    EXPECT_EQ(added.identifier, 1);
    std::vector<store::LibRecord> records = store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].name, "Added");
}

TEST_F(RecordPlacesTest, NoPlaceWhenTheFileCannotBeOpened) {
    store::SetStartDirectory("C:\\NOWHERE");
    EXPECT_FALSE(store::PlaceNewRecord(Level::Bin));
    EXPECT_FALSE(store::FindFreeRecord(Level::Bin));
    EXPECT_FALSE(store::KeepDeleted());
    EXPECT_EQ(reporter_.messages.size(), 2u);
}

}  // namespace
}  // namespace store_test
