// Each record kind is encoded and compared byte for byte with the bytes built
// from its table of offsets, and the hand-made bytes decode to the record.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "expected_bytes.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/cor_record.h"
#include "store/disk_label_record.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/tickler_record.h"
#include "store/vol_record.h"

namespace store_test {
namespace {

using store::RecordStatus;

template <class Record>
std::vector<std::uint8_t> Encoded(const Record& record) {
    std::array<std::uint8_t, Record::Length> bytes{};
    bytes.fill(0xEE);  // every byte must be written, padding included
    record.Encode(bytes);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

template <class Record>
Record Decoded(const std::vector<std::uint8_t>& bytes) {
    return Record::Decode(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
}

template <class Record>
void ExpectLayout(const Record& record, const ExpectedBytes& expected) {
    ASSERT_TRUE(expected.Complete()) << "the offset table leaves a gap or overlaps";
    ASSERT_EQ(expected.Bytes().size(), Record::Length);
    EXPECT_EQ(Encoded(record), expected.Bytes());
    EXPECT_EQ(Decoded<Record>(expected.Bytes()), record);
}

// The head of the repository records, offsets 0-84.
ExpectedBytes& Head(ExpectedBytes& bytes, std::uint16_t typeId, std::int32_t identifier, std::uint8_t level,
                    std::uint8_t status, std::int32_t position, const char* name, const char* comment,
                    std::uint8_t colour) {
    return bytes.U16(0, typeId)
        .I32(2, identifier)
        .U8(6, level)
        .U8(7, status)
        .I32(8, position)
        .Text(12, 21, name)
        .Text(33, 51, comment)
        .U8(84, colour);
}

template <class Record>
void FillHead(Record& record, std::int32_t identifier, std::int32_t position) {
    record.identifier = identifier;
    record.status = RecordStatus::Active;
    record.position = position;
    record.name = "Games";
    record.comment = "Everything that is played";
    record.colour = store::colour::Yellow;
}

TEST(RecordLayout, LengthsAndTypeIds) {
    EXPECT_EQ(store::LibRecord::Length, 85u);
    EXPECT_EQ(store::BoxRecord::Length, 93u);
    EXPECT_EQ(store::BinRecord::Length, 95u);
    EXPECT_EQ(store::VolRecord::Length, 129u);
    EXPECT_EQ(store::FileRecord::Length, 164u);
    EXPECT_EQ(store::CorRecord::Length, 297u);
    EXPECT_EQ(store::TicklerRecord::Length, 64u);
    EXPECT_EQ(store::DiskLabelRecord::Length, 192u);
    EXPECT_EQ(store::LibRecord::TypeId, 1000);
    EXPECT_EQ(store::BoxRecord::TypeId, 1200);
    EXPECT_EQ(store::BinRecord::TypeId, 1400);
    EXPECT_EQ(store::VolRecord::TypeId, 1800);
    EXPECT_EQ(store::FileRecord::TypeId, 2000);
    EXPECT_EQ(store::CorRecord::TypeId, 2400);
    EXPECT_EQ(store::TicklerRecord::TypeId, 2500);
    EXPECT_EQ(store::DiskLabelRecord::TypeId, 2700);
}

TEST(RecordLayout, LibRecord) {
    store::LibRecord record;
    FillHead(record, 0x01020304, 170);
    ExpectedBytes expected(85);
    Head(expected, 1000, 0x01020304, 1, 0, 170, "Games", "Everything that is played", 3);
    ExpectLayout(record, expected);
}

TEST(RecordLayout, LibraryIsALibraryWhateverItsLevelByte) {
    ExpectedBytes bytes(85);
    Head(bytes, 1000, 4, 3, 0, 0, "Odd", "", 0);
    EXPECT_EQ(Decoded<store::LibRecord>(bytes.Bytes()).level, 1);
}

TEST(RecordLayout, BoxRecordKeepsItsReservedFields) {
    store::BoxRecord record;
    FillHead(record, 12, 93 * 4);
    record.libraryId = -7;
    record.reserved1 = 0xBEEF;
    record.reserved2 = 0x1234;
    ExpectedBytes expected(93);
    Head(expected, 1200, 12, 2, 0, 93 * 4, "Games", "Everything that is played", 3)
        .I32(85, -7)
        .U16(89, 0xBEEF)
        .U16(91, 0x1234);
    ExpectLayout(record, expected);
}

TEST(RecordLayout, BinRecord) {
    store::BinRecord record;
    FillHead(record, 5, 95);
    record.status = RecordStatus::Deleted;
    record.libraryId = 1;
    record.boxId = 2;
    record.spare = 0;
    ExpectedBytes expected(95);
    Head(expected, 1400, 5, 3, 2, 95, "Games", "Everything that is played", 3).I32(85, 1).I32(89, 2).U16(93, 0);
    ExpectLayout(record, expected);
}

TEST(RecordLayout, VolRecord) {
    store::VolRecord record;
    FillHead(record, 77, 129 * 2);
    record.status = RecordStatus::Mailed;
    record.libraryId = 1;
    record.boxId = 2;
    record.binId = 3;
    record.capacity = 1457664;
    record.freeSpace = 1024;
    record.sizeCode = store::disk_size::FiveAndAQuarterInch;
    record.label = "MYDISKLABEL";
    record.correspondentPosition = 297;
    record.ticklerPosition = -1;
    record.drive = "B";
    record.scanned = 1;
    ExpectedBytes expected(129);
    Head(expected, 1800, 77, 4, 1, 258, "Games", "Everything that is played", 3)
        .I32(85, 1)
        .I32(89, 2)
        .I32(93, 3)
        .I32(97, 1457664)
        .I32(101, 1024)
        .U8(105, 5)
        .Text(106, 12, "MYDISKLABEL")
        .I32(118, 297)
        .I32(122, -1)
        .Text(126, 2, "B")
        .U8(128, 1);
    ExpectLayout(record, expected);
}

TEST(RecordLayout, FileRecordInTheRootDirectory) {
    store::FileRecord record;
    record.libraryId = 1;
    record.boxId = 2;
    record.binId = 3;
    record.diskId = 4;
    record.position = 164 * 9;
    record.status = RecordStatus::Active;
    record.directory = " :\\";
    record.name = "README.TXT";
    record.size = 5120;
    record.comment = "Read me first";
    record.dateTime = 0x1A2B3C4D;
    record.attributes = 0x21;
    ExpectedBytes expected(164);
    expected.U16(0, 2000)
        .I32(2, 1)
        .I32(6, 2)
        .I32(10, 3)
        .I32(14, 4)
        .I32(18, 164 * 9)
        .U8(22, 0)
        .Text(23, 68, " :\\")
        .Text(91, 13, "README.TXT")
        .I32(104, 5120)
        .Text(108, 51, "Read me first")
        .U32(159, 0x1A2B3C4D)
        .U8(163, 0x21);
    ExpectLayout(record, expected);
}

TEST(RecordLayout, CorRecord) {
    store::CorRecord record;
    record.identifier = 3;
    record.position = 297 * 3;
    record.status = RecordStatus::Active;
    record.salutation = "Ms.";
    record.firstName = "Ada";
    record.middleName = "King";
    record.lastName = "Lovelace";
    record.title = "Countess";
    record.company = "Analytical Engines Ltd";
    record.areaCode = "555";
    record.telephone = "0123-456789";
    record.address = "12";
    record.street = "St James's Square";
    record.unit = "Flat 2";
    record.city = "London";
    record.country = "United Kingdom";
    record.state = "LN";
    record.zip = "SW1Y 4JH";
    ExpectedBytes expected(297);
    expected.U16(0, 2400)
        .I32(2, 3)
        .I32(6, 297 * 3)
        .U8(10, 0)
        .Text(11, 11, "Ms.")
        .Text(22, 21, "Ada")
        .Text(43, 21, "King")
        .Text(64, 21, "Lovelace")
        .Text(85, 21, "Countess")
        .Text(106, 41, "Analytical Engines Ltd")
        .Text(147, 4, "555")
        .Text(151, 17, "0123-456789")
        .Text(168, 11, "12")
        .Text(179, 26, "St James's Square")
        .Text(205, 11, "Flat 2")
        .Text(216, 26, "London")
        .Text(242, 41, "United Kingdom")
        .Text(283, 3, "LN")
        .Text(286, 11, "SW1Y 4JH");
    ExpectLayout(record, expected);
}

TEST(RecordLayout, TicklerRecord) {
    store::TicklerRecord record;
    record.status = RecordStatus::Deleted;
    record.position = 128;
    record.diskPosition = 129;
    record.correspondentPosition = 0;
    record.mailingDate = {1993, 12, 31};
    record.tickleDate = {1994, 1, 1};
    record.note = "Ask for it back";
    ExpectedBytes expected(64);
    expected.U16(0, 2500)
        .U8(2, 2)
        .I32(3, 128)
        .I32(7, 129)
        .I32(11, 0)
        .U16(15, 1993)
        .U8(17, 12)
        .U8(18, 31)
        .U16(19, 1994)
        .U8(21, 1)
        .U8(22, 1)
        .Text(23, 41, "Ask for it back");
    ExpectLayout(record, expected);
}

TEST(RecordLayout, DiskLabelRecordIsADiskBodyAndThreeNames) {
    store::VolRecord disk;
    FillHead(disk, 9, 129);
    disk.libraryId = 1;
    disk.boxId = 2;
    disk.binId = 3;
    disk.capacity = 720 * 1024;
    disk.freeSpace = 0;
    disk.label = "LETTERS";
    disk.correspondentPosition = 0;
    disk.ticklerPosition = -1;
    disk.drive = "A";
    disk.scanned = 1;
    store::DiskLabelRecord entry = store::DiskLabelRecord::FromDisk(disk, "Home", "Office", "Top");
    EXPECT_EQ(entry.disk.drive, "");
    EXPECT_EQ(entry.disk.scanned, 0);
    ExpectedBytes expected(192);
    Head(expected, 2700, 9, 4, 0, 129, "Games", "Everything that is played", 3)
        .I32(85, 1)
        .I32(89, 2)
        .I32(93, 3)
        .I32(97, 720 * 1024)
        .I32(101, 0)
        .U8(105, 3)
        .Text(106, 12, "LETTERS")
        .I32(118, 0)
        .I32(122, -1)
        .Text(126, 2, "")
        .U8(128, 0)
        .Text(129, 21, "Home")
        .Text(150, 21, "Office")
        .Text(171, 21, "Top");
    ExpectLayout(entry, expected);
}

TEST(RecordLayout, TextLongerThanItsFieldKeepsItsTerminator) {
    store::LibRecord record;
    record.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 characters into a 21-byte field
    std::vector<std::uint8_t> bytes = Encoded(record);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 32), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(bytes[32], 0);
    EXPECT_EQ(Decoded<store::LibRecord>(bytes).name, "ABCDEFGHIJKLMNOPQRST");
}

TEST(RecordLayout, BytesAfterTheTerminatorAreIgnored) {
    ExpectedBytes expected(85);
    std::vector<std::uint8_t> name = {'A', 'B', 0, 'X', 'Y'};
    name.resize(21, 'Z');  // no zero at the end of the field either
    expected.U16(0, 1000).I32(2, 0).U8(6, 1).U8(7, 0).I32(8, 0).Raw(12, name).Text(33, 51, "").U8(84, 0);
    ASSERT_TRUE(expected.Complete());
    EXPECT_EQ(Decoded<store::LibRecord>(expected.Bytes()).name, "AB");

    std::vector<std::uint8_t> unterminated(21, 'Q');
    ExpectedBytes full(85);
    full.U16(0, 1000).I32(2, 0).U8(6, 1).U8(7, 0).I32(8, 0).Raw(12, unterminated).Text(33, 51, "").U8(84, 0);
    EXPECT_EQ(Decoded<store::LibRecord>(full.Bytes()).name, std::string(20, 'Q'));
}

TEST(RecordLayout, DatesCompareByYearThenMonthThenDay) {
    store::DateRecord lastOfYear{1993, 12, 31};
    store::DateRecord firstOfNext{1994, 1, 1};
    EXPECT_LT(lastOfYear.Serial(), firstOfNext.Serial());
    EXPECT_EQ(lastOfYear.Serial(), 19931231);
}

}  // namespace
}  // namespace store_test
