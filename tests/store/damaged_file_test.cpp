// Damaged data files: a pass ends at the damage, the records before it are
// seen, nothing crashes and nothing is repaired.

#include <gtest/gtest.h>

#include "record_bytes.h"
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

}  // namespace
}  // namespace store_test
