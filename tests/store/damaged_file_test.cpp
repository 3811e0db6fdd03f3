// Damaged data files: a pass ends at the damage, the records before it are
// seen and nothing crashes; at start-up the user is told, the bytes are
// kept in a copy, and the damage is set aside so that new records are seen.

#include <gtest/gtest.h>

#include "record_bytes.h"
#include "store/damaged_files.h"
#include "store/record_places.h"
#include "store/records.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::DataFile;

class DamagedFileTest : public StoreTest {
protected:
    std::vector<std::string> NamesAfterOpening(const std::vector<std::uint8_t>& bytes) {
        WriteHostFile("DWLIB.DAT", bytes);
        store::OpenDataFile(DataFile::Library);
        std::vector<std::string> names;
        for (const store::LibRecord& record : store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library))) {
            names.push_back(record.name);
        }
        EXPECT_TRUE(store::GetDataFile(DataFile::Library).Stream().Good());
        return names;
    }

    std::vector<std::uint8_t> TwoLibraries() { return FileOf(std::vector{Library(0, 0, "One"), Library(1, 1, "Two")}); }
};

TEST_F(DamagedFileTest, ARecordCutShortEndsThePass) {
    std::vector<std::uint8_t> bytes = TwoLibraries();
    bytes.resize(85 + 50);
    EXPECT_EQ(NamesAfterOpening(bytes), (std::vector<std::string>{"One"}));
}

TEST_F(DamagedFileTest, AnUnknownTypeIdEndsThePass) {
    std::vector<std::uint8_t> bytes = TwoLibraries();
    bytes[85] = 0x39;  // 1000 becomes 0x0339 = 825
    Append(bytes, Library(2, 2, "Three"));
    EXPECT_EQ(NamesAfterOpening(bytes), (std::vector<std::string>{"One"}));
    EXPECT_EQ(ReadHostFile("DWLIB.DAT"), bytes) << "nothing is repaired";
}


class ForeignTypeTest : public DamagedFileTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(ForeignTypeTest, ARegisteredRecordOfAnotherKindEndsThePass) {
    std::vector<std::uint8_t> bytes = TwoLibraries();
    bytes[85] = std::uint8_t(GetParam() & 0xFF);
    bytes[86] = std::uint8_t(GetParam() >> 8);
    EXPECT_EQ(NamesAfterOpening(bytes), (std::vector<std::string>{"One"}));
}

INSTANTIATE_TEST_SUITE_P(EveryOtherKind, ForeignTypeTest,
                         ::testing::Values(50, 1200, 1400, 1800, 2000, 2400, 2500, 2700));

TEST_F(DamagedFileTest, GarbageYieldsNothing) {
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 37 + 11);
    EXPECT_TRUE(NamesAfterOpening(bytes).empty());
    EXPECT_EQ(store::StateOf(DataFile::Library), store::FileState::HasRecords);
}

TEST_F(DamagedFileTest, GarbageFieldsInAWholeRecordAreReadWithinTheirBounds) {
    std::vector<std::uint8_t> bytes(85, 0xFF);
    bytes[0] = 0xE8;  // 1000
    bytes[1] = 0x03;
    bytes[7] = 0;     // active
    std::vector<std::string> names = NamesAfterOpening(bytes);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].size(), 20u);
    std::vector<store::LibRecord> records = store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].comment.size(), 50u);
    EXPECT_EQ(records[0].position, 0);
}

TEST_F(DamagedFileTest, FindingAndPlacingWorkOnWhatPrecedesTheDamage) {
    std::vector<std::uint8_t> bytes = TwoLibraries();
    bytes[85] = 0;
    bytes[86] = 0;
    WriteHostFile("DWLIB.DAT", bytes);
    EXPECT_TRUE(store::FindLibrary(0));
    EXPECT_FALSE(store::FindLibrary(1));
    std::optional<store::RecordPlace> place = store::PlaceNewRecord(store::Level::Library);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->identifier, 1);
    EXPECT_EQ(place->position, 170);
}

TEST_F(DamagedFileTest, ACorrespondentsFileOfGarbageOpensEmpty) {
    WriteHostFile("DWCOR.DAT", std::vector<std::uint8_t>(600, 0x41));
    EXPECT_EQ(store::OpenDataFile(DataFile::Correspondent), store::FileState::Empty);
}

TEST_F(DamagedFileTest, PositionsReadFromADamagedDiskAreCheckedBeforeUse) {
    store::VolRecord disk;
    disk.status = store::RecordStatus::Mailed;
    disk.ticklerPosition = 0x7FFFFFFF;
    disk.correspondentPosition = -297;
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{disk}));
    WriteHostFile("DWTICKLE.DAT", FileOf(std::vector{store::TicklerRecord{}}));
    WriteHostFile("DWCOR.DAT", FileOf(std::vector{store::CorRecord{}}));
    for (DataFile file : {DataFile::Volume, DataFile::Tickler, DataFile::Correspondent}) store::OpenDataFile(file);
    std::optional<store::VolRecord> read = store::ReadRecordAt<store::VolRecord>(store::GetDataFile(DataFile::Volume), 0);
    ASSERT_TRUE(read);
    EXPECT_FALSE(store::ReadRecordAt<store::TicklerRecord>(store::GetDataFile(DataFile::Tickler), read->ticklerPosition));
    EXPECT_FALSE(store::ReadRecordAt<store::CorRecord>(store::GetDataFile(DataFile::Correspondent),
                                                       read->correspondentPosition));
}

// The pass that decodes only the records it wants reads the file in large
// pieces: it must see what the record-by-record pass sees, wherever the
// damage lies (also beyond the first piece) and whatever KeepDeleted says.
struct WantedPassCase {
    const char* name;
    std::size_t damagedPlace;  // the record the damage hits; past the end: none
    int damage;                // 0 cut short, 1 unknown type id, 2 a file record's type id
    bool keepDeleted;
};

class WantedPassTest : public DamagedFileTest, public ::testing::WithParamInterface<WantedPassCase> {};

TEST_P(WantedPassTest, SeesWhatTheRecordByRecordPassSees) {
    constexpr std::size_t Count = 5000;
    std::vector<store::LibRecord> libraries;
    for (std::size_t k = 0; k < Count; ++k) {
        libraries.push_back(Library(std::int32_t(k), k, "L" + std::to_string(k),
                                    k % 7 == 3 ? store::RecordStatus::Deleted : store::RecordStatus::Active));
    }
    std::vector<std::uint8_t> bytes = FileOf(libraries);
    const std::size_t at = GetParam().damagedPlace * store::LibRecord::Length;
    if (at < bytes.size()) {
        switch (GetParam().damage) {
        case 0: bytes.resize(at + 40); break;
        case 1: bytes[at] = 0x39; break;
        default: bytes[at] = 2000 & 0xFF; bytes[at + 1] = 2000 >> 8; break;
        }
    }
    WriteHostFile("DWLIB.DAT", bytes);
    store::OpenDataFile(DataFile::Library);
    store::SetKeepDeleted(GetParam().keepDeleted);
    store::RecordFile& file = store::GetDataFile(DataFile::Library);
    std::vector<std::int32_t> everyOne, wanted;
    store::ForEachRecord<store::LibRecord>(file, [&everyOne](const store::LibRecord& record) {
        if (record.identifier % 2 == 0) everyOne.push_back(record.position);
        return true;
    });
    store::ForEachWantedRecord<store::LibRecord>(
        file, [](store::ConstBytes record) { return store::GetInt32(record, 2) % 2 == 0; },
        [&wanted](const store::LibRecord& record) {
            wanted.push_back(record.position);
            return true;
        });
    store::SetKeepDeleted(false);
    EXPECT_FALSE(everyOne.empty());
    EXPECT_EQ(wanted, everyOne);
    EXPECT_TRUE(file.Stream().Good());
    EXPECT_EQ(ReadHostFile("DWLIB.DAT"), bytes) << "nothing is repaired";
}

INSTANTIATE_TEST_SUITE_P(Damages, WantedPassTest,
                         ::testing::Values(WantedPassCase{"Sound", 99999, 0, false},
                                           WantedPassCase{"SoundKeepingDeleted", 99999, 0, true},
                                           WantedPassCase{"CutShortInTheFirstPiece", 100, 0, false},
                                           WantedPassCase{"CutShortInTheLastPiece", 4999, 0, true},
                                           WantedPassCase{"UnknownTypeBeyondTheFirstPiece", 3001, 1, false},
                                           WantedPassCase{"FileRecordAtAPieceBoundary", 2048, 2, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The start-up check: random bytes over a record, a record cut short inside
// the file, a fragment at the end.
class SetAsideTest : public DamagedFileTest {
protected:
    // Opens DWLIB.DAT holding `bytes` and runs the check.
    std::vector<store::DamageReport> CheckLibraries(const std::vector<std::uint8_t>& bytes) {
        WriteHostFile("DWLIB.DAT", bytes);
        store::OpenDataFile(DataFile::Library);
        return store::SetAsideDamagedRecords();
    }

    // A new library, written, then the file closed and opened again as at the next start.
    std::vector<std::string> NamesAfterANewLibraryAndARestart() {
        std::optional<store::RecordPlace> place = store::PlaceNewRecord(store::Level::Library);
        EXPECT_TRUE(place);
        if (!place) return {};
        store::LibRecord added = Library(place->identifier, 0, "Added");
        added.position = place->position;
        EXPECT_TRUE(store::WriteRepositoryRecord(added));
        store::CloseDataFiles();
        return NamesAfterOpening(ReadHostFile("DWLIB.DAT"));
    }
};

TEST_F(SetAsideTest, RandomBytesOverARecordAreToldKeptAndSetAside) {
    std::vector<std::uint8_t> bytes = TwoLibraries();
    Append(bytes, Library(2, 2, "Three"));
    for (std::size_t i = 85; i < 170; ++i) bytes[i] = std::uint8_t(i * 37 + 11);
    const auto reports = CheckLibraries(bytes);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].firstDamagedByte, 85u);
    EXPECT_EQ(reports[0].copyName, "DWLIB.BAD");
    EXPECT_TRUE(reports[0].setAside);
    EXPECT_EQ(ReadHostFile("DWLIB.BAD"), bytes);
    ASSERT_EQ(reporter_.messages.size(), 1u);
    EXPECT_EQ(reporter_.messages[0].textId, store::message::DamagedFileSetAside);
    EXPECT_EQ(reporter_.messages[0].fills, (std::vector<std::string>{"DWLIB.DAT", "85", "DWLIB.BAD"}));
    EXPECT_EQ(reporter_.messages[0].icon, store::MessageIcon::Exclamation);
    EXPECT_EQ(reporter_.messages[0].captionId, store::message::CaptionWarning);
    // The records behind the damage are seen again, and so is a new one,
    // which takes the damaged place with an identifier of its own.
    EXPECT_EQ(NamesAfterANewLibraryAndARestart(), (std::vector<std::string>{"One", "Added", "Three"}));
    EXPECT_EQ(ReadHostFile("DWLIB.DAT").size(), 3 * 85u) << "the file does not grow";
    EXPECT_EQ(store::ReadAllRecords<store::LibRecord>(store::GetDataFile(DataFile::Library))[1].identifier, 3);
}

TEST_F(SetAsideTest, ARecordCutShortInsideTheFileLosesNothingThatIsNotInTheCopy) {
    std::vector<std::uint8_t> bytes = FileOf(std::vector{Library(0, 0, "One")});
    std::vector<std::uint8_t> cut = FileOf(std::vector{Library(1, 1, "Cut")});
    bytes.insert(bytes.end(), cut.begin(), cut.begin() + 50);
    Append(bytes, Library(2, 2, "Shifted"));
    // The cut record's head and the shifted record's start read as one
    // record; the rest of the shifted one is where the damage shows.
    const auto reports = CheckLibraries(bytes);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].firstDamagedByte, 170u);
    EXPECT_EQ(ReadHostFile("DWLIB.BAD"), bytes);
    EXPECT_EQ(NamesAfterANewLibraryAndARestart(), (std::vector<std::string>{"One", "Cut", "Added"}));
}

TEST_F(SetAsideTest, AFragmentAtTheEndIsMadeAWholeDeletedRecord) {
    std::vector<std::uint8_t> bytes = TwoLibraries();
    bytes.resize(85 + 50);
    const auto reports = CheckLibraries(bytes);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].firstDamagedByte, 85u);
    EXPECT_EQ(ReadHostFile("DWLIB.DAT").size(), 170u);
    EXPECT_EQ(NamesAfterANewLibraryAndARestart(), (std::vector<std::string>{"One", "Added"}));
}

TEST_F(SetAsideTest, ASoundFileIsLeftAloneAndAnOlderCopyIsKept) {
    EXPECT_TRUE(CheckLibraries(TwoLibraries()).empty());
    EXPECT_TRUE(reporter_.messages.empty());
    EXPECT_FALSE(HostFileExists("DWLIB.BAD"));
    store::CloseDataFiles();

    WriteHostFile("DWLIB.BAD", {1, 2, 3});
    std::vector<std::uint8_t> bytes = TwoLibraries();
    bytes[85] = 0x39;
    const auto reports = CheckLibraries(bytes);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].copyName, "DWLIB.BA1");
    EXPECT_EQ(ReadHostFile("DWLIB.BAD"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(SetAsideTest, DamagedFileRecordsAreSetAsideAndNeverShown) {
    store::FileRecord file;
    file.diskId = 4;
    file.name = "KEPT.TXT";
    std::vector<std::uint8_t> bytes = FileOf(std::vector{file});
    std::vector<std::uint8_t> garbage(store::FileRecord::Length, 0xEE);
    bytes.insert(bytes.end(), garbage.begin(), garbage.end());
    file.position = 2 * std::int32_t(store::FileRecord::Length);
    file.name = "AFTER.TXT";
    Append(bytes, file);
    WriteHostFile("DWFILES.DAT", bytes);
    store::OpenDataFile(DataFile::Files);
    ASSERT_EQ(store::SetAsideDamagedRecords().size(), 1u);
    std::vector<std::string> names;
    for (const auto& record : store::ReadAllRecords<store::FileRecord>(store::GetDataFile(DataFile::Files)))
        names.push_back(record.name);
    EXPECT_EQ(names, (std::vector<std::string>{"KEPT.TXT", "AFTER.TXT"}));
    EXPECT_EQ(ReadHostFile("DWFILES.BAD"), bytes);
}

// DWCOR.DAT and DWTICKLE.DAT are opened on demand: the check runs there.
TEST_F(SetAsideTest, ACorrespondentsFileDamagedAtItsFirstRecordIsSetAsideWhenOpened) {
    store::CorRecord kept;
    kept.identifier = 7;
    kept.position = store::CorRecord::Length;
    kept.lastName = "Kept";
    std::vector<std::uint8_t> bytes = FileOf(std::vector{store::CorRecord{}, kept});
    for (std::size_t i = 0; i < store::CorRecord::Length; ++i) bytes[i] = std::uint8_t(i * 37 + 11);
    WriteHostFile("DWCOR.DAT", bytes);

    EXPECT_EQ(store::OpenDataFile(DataFile::Correspondent), store::FileState::HasRecords);
    ASSERT_EQ(reporter_.messages.size(), 1u);
    EXPECT_EQ(reporter_.messages[0].fills, (std::vector<std::string>{"DWCOR.DAT", "0", "DWCOR.BAD"}));
    EXPECT_EQ(ReadHostFile("DWCOR.BAD"), bytes);

    std::optional<store::RecordPlace> place = store::PlaceNewCorrespondent();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->position, 0);
    EXPECT_EQ(place->identifier, 8) << "the place set aside takes an identifier of its own";
    store::CorRecord added;
    added.identifier = place->identifier;
    added.position = place->position;
    added.lastName = "Added";
    ASSERT_EQ(store::WriteRecord(store::GetDataFile(DataFile::Correspondent), added), store::StreamError::None);
    store::CloseDataFile(DataFile::Correspondent);

    store::OpenDataFile(DataFile::Correspondent);
    std::vector<std::string> names;
    for (const auto& record : store::ReadAllRecords<store::CorRecord>(store::GetDataFile(DataFile::Correspondent)))
        if (record.status == store::RecordStatus::Active) names.push_back(record.lastName);
    EXPECT_EQ(names, (std::vector<std::string>{"Added", "Kept"}));
    EXPECT_EQ(reporter_.messages.size(), 1u) << "quiet once set aside";
}

TEST_F(SetAsideTest, ATicklerFileWithAForeignRecordAndAFragmentIsSetAsideWhenOpened) {
    store::TicklerRecord kept;
    kept.position = 2 * std::int32_t(store::TicklerRecord::Length);
    kept.note = "Kept";
    std::vector<std::uint8_t> bytes = FileOf(std::vector{store::TicklerRecord{}, store::TicklerRecord{}, kept});
    bytes[64] = 2400 & 0xFF;  // a correspondent's type id
    bytes[65] = 2400 >> 8;
    bytes.resize(bytes.size() + 20, 0x55);
    WriteHostFile("DWTICKLE.DAT", bytes);

    store::OpenDataFile(DataFile::Tickler);
    ASSERT_EQ(reporter_.messages.size(), 1u);
    EXPECT_EQ(reporter_.messages[0].fills, (std::vector<std::string>{"DWTICKLE.DAT", "64", "DWTICKLE.BAD"}));
    EXPECT_EQ(ReadHostFile("DWTICKLE.DAT").size(), 4 * store::TicklerRecord::Length);
    std::vector<std::string> notes;
    for (const auto& record : store::ReadAllRecords<store::TicklerRecord>(store::GetDataFile(DataFile::Tickler)))
        if (record.status == store::RecordStatus::Active) notes.push_back(record.note);
    EXPECT_EQ(notes, (std::vector<std::string>{"", "Kept"}));
    std::optional<store::RecordPlace> place = store::PlaceNewTickler();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->position, 64);
}

}  // namespace
}  // namespace store_test
