// The disk node's own operations: sending and receiving it by mail, its
// correspondent, deleting its file records, and the label-queue entry made
// from it.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "disk/disk_label_entry.h"
#include "disk/disk_node.h"
#include "disk/file_positions.h"
#include "disk/file_records.h"
#include "disk_fixture.h"
#include "store/byte_fields.h"
#include "store/data_files.h"
#include "store/file_record.h"
#include "store/record_deletions.h"
#include "store/record_updating.h"

namespace disk_test {
namespace {

// Checks what a catalogued disk writes to the data files when it is mailed, received back,
// stripped of its file records or copied into a label entry. WriteDisk puts a disk record on file
// and loads the node from that same record; the test then calls one operation and reads the files
// again, so that node and file are compared separately. The two long deletion tests build
// DWFILES.DAT byte by byte and compare the in-place deletion with one that decodes and encodes
// each record. Tests that need the tickler or correspondent file open it first and close it again
// themselves.
class DiskNodeTest : public DiskTest {
protected:
    // Writes an active or mailed disk into this fixture's bin and returns its node, not attached
    // to the bin here. A write failure is only an EXPECT, since a helper that returns a value
    // cannot use ASSERT.
    std::unique_ptr<disk::DiskNode> WriteDisk(std::int32_t identifier, std::int32_t ticklerPosition = -1,
                                              store::RecordStatus status = store::RecordStatus::Active) {
        store::VolRecord record;
        record.identifier = identifier;
        // The place follows from the identifier, so disks 0 and 1 lie one after the other, and a
        // test may look for disk 1 at index 1 of the records on file.
        record.position = identifier * std::int32_t(store::VolRecord::Length);
        record.name = "Disk " + std::to_string(identifier);
        record.comment = "Comment";
        record.colour = store::colour::Blue;
        record.libraryId = LibraryId;
        record.boxId = BoxId;
        record.binId = BinId;
        record.capacity = 1457664;
        record.freeSpace = 1000;
        record.sizeCode = 3;
        record.label = "LABEL" + std::to_string(identifier);
        record.drive = "B";
        record.scanned = 1;
        record.status = status;
        record.ticklerPosition = ticklerPosition;
        // Only a mailed disk names a correspondent. The place is just a number here; no
        // correspondent is written with it.
        record.correspondentPosition = status == store::RecordStatus::Mailed ? 297 : 0;
        EXPECT_TRUE(store::WriteRepositoryRecord(record));
        return disk::DiskNode::Load(record);
    }

    // Adds a tickler for the disk at the given place and returns the tickler's own place. The
    // tickler file must be open already.
    static std::int32_t WriteTickler(std::int32_t diskPosition) {
        store::RecordFile& file = store::GetDataFile(store::DataFile::Tickler);
        store::TicklerRecord tickler;
        // The length before the write is where the new record goes: 0 for the first tickler, one
        // record length for the second.
        tickler.position = std::int32_t(file.Stream().Length());
        tickler.diskPosition = diskPosition;
        tickler.note = "Call back";
        EXPECT_EQ(store::WriteRecord(file, tickler), store::StreamError::None);
        return tickler.position;
    }
};

TEST_F(DiskNodeTest, SendKeepsTheMailingPlacesAndMarksTheDiskMailed) {
    auto disk = WriteDisk(0);
    // The correspondent's place comes first, the tickler's second. The two numbers differ so that
    // swapped arguments would show in the record.
    ASSERT_TRUE(disk->Send(594, 128));
    const auto records = DiskRecordsOnFile();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].status, store::RecordStatus::Mailed);
    EXPECT_EQ(records[0].correspondentPosition, 594);
    EXPECT_EQ(records[0].ticklerPosition, 128);
}

TEST_F(DiskNodeTest, ReceiveDeletesTheDisksOwnTicklerOnly) {
    // Opened before any tickler is written, and left open for Receive, which leaves a mailed disk
    // as it is when it needs this file and finds it closed.
    ASSERT_NE(store::OpenDataFile(store::DataFile::Tickler), store::FileState::Closed);
    const std::int32_t mine = WriteTickler(0);
    // This tickler names the place of a disk 5, while the disk that will point to it lies at place
    // 1. That mismatch is how Receive can tell that the tickler is no longer its own.
    const std::int32_t other = WriteTickler(5 * store::VolRecord::Length);
    auto disk = WriteDisk(0, mine, store::RecordStatus::Mailed);
    // The place of this one was reused by another disk's mailing since.
    auto stale = WriteDisk(1, other, store::RecordStatus::Mailed);
    disk->Receive();
    stale->Receive();
    // Deleted records are among those returned here, so both ticklers are still counted and their
    // order is the order of writing: the disk's own first, the foreign one second.
    const auto ticklers = store::ReadAllRecords<store::TicklerRecord>(store::GetDataFile(store::DataFile::Tickler));
    ASSERT_EQ(ticklers.size(), 2u);
    EXPECT_EQ(ticklers[0].status, store::RecordStatus::Deleted);
    EXPECT_EQ(ticklers[1].status, store::RecordStatus::Active);
    // The stale disk is received as well; a tickler that belongs to another disk does not hold up
    // its return.
    for (const store::VolRecord& record : DiskRecordsOnFile()) EXPECT_EQ(record.status, store::RecordStatus::Active);
    store::CloseDataFile(store::DataFile::Tickler);
}

TEST_F(DiskNodeTest, WithTheTicklerFileClosedAMailedDiskStaysMailed) {
    // Tickler place 0 is a real place, not the -1 that stands for no tickler, so Receive needs the
    // file that is closed here.
    auto disk = WriteDisk(0, 0, store::RecordStatus::Mailed);
    disk->Receive();
    // Node and file are both checked: a node turned active while its record stays mailed would
    // disagree with the catalogue when loaded again.
    EXPECT_EQ(disk->Status(), store::RecordStatus::Mailed);
    EXPECT_EQ(DiskRecordsOnFile().at(0).status, store::RecordStatus::Mailed);
    // Without a tickler the disk comes back all the same.
    auto plain = WriteDisk(1, -1, store::RecordStatus::Mailed);
    plain->Receive();
    EXPECT_EQ(DiskRecordsOnFile().at(1).status, store::RecordStatus::Active);
}

TEST_F(DiskNodeTest, TheCorrespondentIsReadAtItsPlaceAndTheFileLeftAsItWas) {
    ASSERT_NE(store::OpenDataFile(store::DataFile::Correspondent), store::FileState::Closed);
    store::CorRecord correspondent;
    correspondent.lastName = "May";
    correspondent.firstName = "Aunt";
    correspondent.position = 0;
    ASSERT_EQ(store::WriteRecord(store::GetDataFile(store::DataFile::Correspondent), correspondent),
              store::StreamError::None);
    // Closed on purpose, so that the fetch has to open the file by itself and must close it again
    // afterwards.
    store::CloseDataFile(store::DataFile::Correspondent);
    auto disk = WriteDisk(0, -1, store::RecordStatus::Mailed);

    const auto found = disk->FetchCorrespondent(0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->lastName, "May");
    EXPECT_EQ(store::StateOf(store::DataFile::Correspondent), store::FileState::Closed);
    // The one correspondent lies at 0, so neither 297 nor 5 is the start of a record, and the
    // fetch returns nothing instead of a half-filled record.
    EXPECT_FALSE(disk->FetchCorrespondent(297));
    EXPECT_FALSE(disk->FetchCorrespondent(5));

    // The second half starts with the file open: a fetch that closed it regardless would take it
    // away from whoever had opened it.
    ASSERT_NE(store::OpenDataFile(store::DataFile::Correspondent), store::FileState::Closed);
    EXPECT_TRUE(disk->FetchCorrespondent(0));
    EXPECT_NE(store::StateOf(store::DataFile::Correspondent), store::FileState::Closed);
    store::CloseDataFile(store::DataFile::Correspondent);
}

TEST_F(DiskNodeTest, DeletingADisksFilesFreesTheirPlacesForNewRecords) {
    auto disk = WriteDisk(0);
    auto other = WriteDisk(1);
    std::vector<store::FileRecord> records;
    for (int i = 0; i < 4; ++i) {
        disk::FoundFile file;
        file.directory = "A:\\";
        file.name = "FILE" + std::to_string(i) + ".TXT";
        // Even numbers go to the first disk and odd ones to the other, so the places to be freed,
        // 0 and 2, are not adjacent and a live record lies between them.
        records.push_back(disk::CreateFileRecord(file, i % 2 ? *other : *disk));
    }
    disk::DiskNode::DeleteFileRecords(store::Level::Disk, disk->Identifier());
    const auto left = FileRecordsOnFile();
    ASSERT_EQ(left.size(), 2u);
    for (const store::FileRecord& record : left) EXPECT_EQ(record.diskId, other->Identifier());
    disk::FoundFile file;
    file.directory = "A:\\";
    file.name = "NEW.TXT";
    // The freed places come back in file order, 0 and then 2. The third record finds none left and
    // goes behind the four old ones, at 4 record lengths.
    EXPECT_EQ(disk::CreateFileRecord(file, *other).position, records[0].position);
    EXPECT_EQ(disk::CreateFileRecord(file, *other).position, records[2].position);
    EXPECT_EQ(disk::CreateFileRecord(file, *other).position, 4 * std::int32_t(store::FileRecord::Length));
}

// Deleting a repository's file records on a hostile DWFILES.DAT: identifiers
// negative, zero, at the top of the range and repeated at every level,
// deleted records, a damaged one (where every pass ends) and a cut record at
// the end. Exactly the undeleted records before the damage that name the
// repository at its level are rewritten, as decoding each and marking it
// deleted would write it.
TEST_F(DiskNodeTest, DeletingRepositoriesFileRecordsOnAHostileFileTouchesOnlyTheirs) {
    auto disk = WriteDisk(0);
    disk::FoundFile found;
    found.directory = "A:\\";
    found.name = "OPEN.TXT";
    disk::CreateFileRecord(found, *disk);

    // The extremes of the signed range, with -1 and 0 among them, catch an owner comparison that
    // treats a value as unsigned or as meaning no owner.
    const std::int32_t hostile[] = {INT32_MIN, -1, 0, 1, 0x7FFFFFFF};
    // A fixed seed gives the same records on each run, so a failure can be repeated.
    std::mt19937 random(28);
    const auto pick = [&] { return hostile[random() % std::size(hostile)]; };
    constexpr std::size_t Length = store::FileRecord::Length;
    // 200 whole records and 70 bytes of a further one. The loops stop when a whole record no
    // longer fits, so that tail must come through unchanged.
    std::vector<std::uint8_t> bytes(200 * Length + 70);
    for (std::size_t at = 0; at + Length <= bytes.size(); at += Length) {
        store::FileRecord file;
        file.libraryId = pick();
        file.boxId = pick();
        file.binId = pick();
        file.diskId = pick();
        file.status = random() % 4 == 0 ? store::RecordStatus::Deleted : store::RecordStatus::Active;
        file.directory = " :\\";
        file.name = "F" + std::to_string(at / Length) + ".TXT";
        file.Encode(store::Bytes(bytes.data() + at, Length));
        // Records that are not deleted must keep this byte. For the deleted ones, the expected
        // value is whatever decoding and encoding make of it.
        bytes[at + 100] = std::uint8_t(random());  // beyond the name's terminator
    }
    // One flipped bit makes the type of record 180 unknown. Records 181 to 199 are intact but lie
    // behind it, so none of them may be touched, even when the owner matches.
    bytes[180 * Length] ^= 0x20;  // the type id
    store::RecordStream& stream = store::GetDataFile(store::DataFile::Files).Stream();
    for (const store::Level level : {store::Level::Library, store::Level::Box, store::Level::Bin, store::Level::Disk}) {
        // The four owner identifiers follow the two-byte type id, four bytes each: 2, 6, 10 and
        // 14.
        const std::size_t offset = level == store::Level::Library ? 2
                                   : level == store::Level::Box   ? 6
                                   : level == store::Level::Bin   ? 10
                                                                  : 14;
        for (const std::int32_t owner : hostile) {
            // The previous round has deleted records, so the same bytes are written afresh for
            // each of the 20 pairs of level and owner.
            stream.Seek(0);
            ASSERT_TRUE(stream.Write(bytes.data(), bytes.size()));
            stream.Flush();
            std::vector<std::uint8_t> expected = bytes;
            for (std::size_t at = 0; at + Length <= expected.size(); at += Length) {
                const store::ConstBytes record(expected.data() + at, Length);
                if (store::GetUint16(record, 0) != store::FileRecord::TypeId) break;  // a pass ends there
                // A record that is already deleted is left out rather than encoded again, since a
                // rewrite could change its bytes.
                if (store::GetInt32(record, offset) != owner || record[22] == std::uint8_t(store::RecordStatus::Deleted))
                    continue;
                store::FileRecord file = store::FileRecord::Decode(record);
                // The record was built without its place being set, so the expected one gets it
                // before encoding: record 3, for example, gets 3 record lengths.
                file.position = std::int32_t(at);
                file.status = store::RecordStatus::Deleted;
                file.Encode(store::Bytes(expected.data() + at, Length));
            }
            disk::DiskNode::DeleteFileRecords(level, owner);
            // The host file is read without a flush in this test, so the deletion itself must have
            // brought its changes that far.
            EXPECT_EQ(start_->ReadHostFile("DWFILES.DAT"), expected) << int(level) << " " << owner;
        }
    }
}

// Records whose bytes do not survive decoding and encoding: random bytes in
// every field (texts without a terminator, bytes after it, a position that
// is not the record's place, any status). Deleting a repository's file
// records writes DWFILES.DAT and DWFPOS.DAT byte for byte as decoding each
// record, marking it deleted and encoding it does, and counts the same
// deletions.
TEST_F(DiskNodeTest, DeletingFileRecordsWritesWhatDecodingAndEncodingEachWould) {
    constexpr std::size_t Length = store::FileRecord::Length;
    std::mt19937 random(2028);
    std::vector<std::uint8_t> bytes(300 * Length);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    const std::uint8_t statuses[] = {0, 1, 2, 3, 0xFF};  // 2: deleted
    for (std::size_t at = 0; at < bytes.size(); at += Length) {
        const store::Bytes record(bytes.data() + at, Length);
        // With random bytes here a pass would end at the first record; a valid type id keeps all
        // 300 within reach.
        store::PutUint16(record, 0, store::FileRecord::TypeId);
        // Libraries 0, 1 and 2 only, so that each of the three rounds below finds records to
        // delete and others to leave.
        store::PutInt32(record, 2, std::int32_t(random() % 3));  // the library
        record[22] = statuses[random() % std::size(statuses)];
        if (random() % 4 == 0) record[23 + random() % 68] = 0;  // a directory that ends early
    }
    store::RecordFile& files = store::GetDataFile(store::DataFile::Files);
    // Runs one way of deleting on freshly written files and returns what it leaves: the bytes of
    // both files and the number of deletions counted at each place.
    const auto deleteAndRead = [&](auto deleteRecords) {
        // Without this, the second run would start with the places the first one had freed, and
        // the two position files could not be compared.
        std::filesystem::remove(start_->HostPath(disk::FilePositionsFileName));
        files.Stream().Seek(0);
        EXPECT_TRUE(files.Stream().Write(bytes.data(), bytes.size()));
        files.Stream().Flush();
        // The counters are not reset between runs, so the counts before are kept and only the
        // differences are returned.
        std::vector<std::uint32_t> countsBefore;
        for (std::size_t at = 0; at < bytes.size(); at += Length)
            countsBefore.push_back(store::DeletionsAt(files, std::int32_t(at)));
        deleteRecords();
        std::vector<std::uint32_t> counted;
        for (std::size_t at = 0; at < bytes.size(); at += Length)
            counted.push_back(store::DeletionsAt(files, std::int32_t(at)) - countsBefore[at / Length]);
        return std::tuple(start_->ReadHostFile("DWFILES.DAT"), start_->ReadHostFile(disk::FilePositionsFileName),
                          counted);
    };
    for (const std::int32_t library : {0, 1, 2}) {
        const auto decoded = deleteAndRead([&] {
            std::vector<std::int32_t> freed;
            // The reference: the callback returns true for a record to be written back and false
            // for one to be left alone, and collects the places in file order.
            store::UpdateEachRecord<store::FileRecord>(files, [&](store::FileRecord& file) {
                if (file.libraryId != library) return false;
                freed.push_back(file.position);
                file.status = store::RecordStatus::Deleted;
                return true;
            });
            // Freed together after the pass, because the order of the entries in DWFPOS.DAT is
            // part of what is compared.
            disk::FreeFilePositions(freed);
        });
        const auto inPlace = deleteAndRead([&] { disk::DiskNode::DeleteFileRecords(store::Level::Library, library); });
        // Guards the comparisons that follow: two runs that both deleted nothing would agree as
        // well.
        EXPECT_NE(std::get<0>(decoded), bytes);
        EXPECT_EQ(std::get<0>(inPlace), std::get<0>(decoded)) << library;
        EXPECT_EQ(std::get<1>(inPlace), std::get<1>(decoded)) << library;
        EXPECT_EQ(std::get<2>(inPlace), std::get<2>(decoded)) << library;
    }
}

TEST_F(DiskNodeTest, TheDialogAViewWasOpenedFromIsForgottenOnceItHasClosed) {
    auto disk = WriteDisk(0);
    win::script::ScriptSession session("");
    win::Window* whileOpen = nullptr;
    win::Window* opener = nullptr;
    ASSERT_EQ(RunScripted(session,
                          [&] {
                              opener = mainWindow_;
                              disk->SetOpenedFrom(opener);
                              // Asked while the main window still exists; after the run the node
                              // must no longer return it.
                              whileOpen = disk->OpenedFrom();
                          }),
              0)
        << session.Transcript();
    // Only addresses are compared here; the pointer must not be followed any more.
    EXPECT_EQ(whileOpen, opener);
    // The window is gone: a view opened now has no dialog to refresh.
    EXPECT_EQ(disk->OpenedFrom(), nullptr);
    disk->SetOpenedFrom(nullptr);
    EXPECT_EQ(disk->OpenedFrom(), nullptr);
}

TEST_F(DiskNodeTest, ALabelEntryCopiesTheDiskWithoutDriveAndScannedFlag) {
    // WriteDisk sets drive B and the scanned flag, so their clearing is visible, and a mailed disk
    // with a tickler shows that the mailing places are copied.
    auto disk = WriteDisk(0, 64, store::RecordStatus::Mailed);
    auto entry = disk::DiskLabelEntry::FromDisk(*disk, "Home", "Letters Box", "A bin name longer than twenty");
    const store::DiskLabelRecord record = entry->ToLabelRecord();
    store::VolRecord expected = disk->ToRecord();
    expected.drive.clear();
    expected.scanned = 0;
    EXPECT_EQ(record.disk, expected);
    EXPECT_EQ(record.libraryName, "Home");
    EXPECT_EQ(record.boxName, "Letters Box");
    // The bin name is cut to its first 20 characters, which end in the middle of "than".
    EXPECT_EQ(record.binName, "A bin name longer th");
    // The entry stands by itself: it has no files list and no parent, and is not marked as
    // changed.
    EXPECT_EQ(entry->Files(), nullptr);
    EXPECT_EQ(entry->Entry(), nullptr);
    EXPECT_EQ(entry->Parent(), nullptr);
    EXPECT_FALSE(entry->IsDirty());
    EXPECT_EQ(store::DiskLabelRecord::TypeId, 2700);
    // Loading and converting back must lose nothing, including the bin name that is already cut.
    auto loaded = disk::DiskLabelEntry::Load(record);
    EXPECT_EQ(loaded->ToLabelRecord(), record);
}

}  // namespace
}  // namespace disk_test
