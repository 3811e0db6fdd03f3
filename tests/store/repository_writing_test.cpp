// Writing, rewriting and deleting repository records: every level reaches
// the file at once, and a failed rewrite names the repository.

#include <gtest/gtest.h>

#include <functional>

#include "record_bytes.h"
#include "store/records.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::DataFile;
using store::RecordStatus;

class RepositoryWritingTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (DataFile file : {DataFile::Library, DataFile::Box, DataFile::Bin, DataFile::Volume}) {
            store::OpenDataFile(file);
        }
    }

    template <class Record>
    std::vector<std::uint8_t> Bytes(const Record& record) {
        std::vector<std::uint8_t> bytes;
        Append(bytes, record);
        return bytes;
    }
};

TEST_F(RepositoryWritingTest, EveryLevelIsFlushedWhenItsRecordIsWritten) {
    store::LibRecord library = Library(0, 0, "Lib");
    store::BoxRecord box = Box(0, 0, 0, "Box");
    store::BinRecord bin;
    bin.name = "Bin";
    store::VolRecord disk;
    disk.name = "Disk";
    ASSERT_TRUE(store::WriteRepositoryRecord(library));
    ASSERT_TRUE(store::WriteRepositoryRecord(box));
    ASSERT_TRUE(store::WriteRepositoryRecord(bin));
    ASSERT_TRUE(store::WriteRepositoryRecord(disk));
    // The files are still open: what is on the host is what was flushed.
    EXPECT_EQ(ReadHostFile("DWLIB.DAT"), Bytes(library));
    EXPECT_EQ(ReadHostFile("DWBOX.DAT"), Bytes(box));
    EXPECT_EQ(ReadHostFile("DWBIN.DAT"), Bytes(bin));
    EXPECT_EQ(ReadHostFile("DWVOL.DAT"), Bytes(disk));
}

TEST_F(RepositoryWritingTest, DeletingMarksTheRecordAndRewritesItInPlace) {
    store::BoxRecord first = Box(0, 0, 0, "First");
    store::BoxRecord second = Box(1, 1, 0, "Second");
    second.reserved1 = 0x1111;
    ASSERT_TRUE(store::WriteRepositoryRecord(first));
    ASSERT_TRUE(store::WriteRepositoryRecord(second));
    ASSERT_TRUE(store::DeleteRepositoryRecord(second));
    EXPECT_EQ(second.status, RecordStatus::Deleted);

    std::vector<std::uint8_t> expected = Bytes(first);
    Append(expected, second);
    EXPECT_EQ(ReadHostFile("DWBOX.DAT"), expected);

    std::vector<store::BoxRecord> boxes = store::ReadAllRecords<store::BoxRecord>(store::GetDataFile(DataFile::Box));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].name, "First");
}

TEST_F(RepositoryWritingTest, ReservedBoxFieldsAreWrittenBackUnchanged) {
    store::BoxRecord box = Box(0, 0, 3, "Box");
    box.reserved1 = 0xCAFE;
    box.reserved2 = 0xF00D;
    WriteHostFile("DWBOX.DAT", Bytes(box));
    store::CloseDataFile(DataFile::Box);
    store::OpenDataFile(DataFile::Box);
    std::vector<store::BoxRecord> boxes = store::ReadAllRecords<store::BoxRecord>(store::GetDataFile(DataFile::Box));
    ASSERT_EQ(boxes.size(), 1u);
    boxes[0].name = "Renamed";
    ASSERT_TRUE(store::WriteRepositoryRecord(boxes[0]));
    std::vector<std::uint8_t> bytes = ReadHostFile("DWBOX.DAT");
    ASSERT_EQ(bytes.size(), 93u);
    EXPECT_EQ(bytes[89] | bytes[90] << 8, 0xCAFE);
    EXPECT_EQ(bytes[91] | bytes[92] << 8, 0xF00D);
}

struct RewriteFailureCase {
    int message;
    std::function<bool()> write;
};

TEST_F(RepositoryWritingTest, AFailedRewriteShowsTheLevelsMessageWithTheName) {
    // A position past the end of the (empty) file cannot be written.
    store::LibRecord library = Library(0, 4, "Games");
    store::BoxRecord box = Box(0, 4, 0, "Boxes");
    store::BinRecord bin;
    bin.position = 95 * 4;
    bin.name = "Bins";
    store::VolRecord disk;
    disk.position = 129 * 4;
    disk.name = "Disks";
    std::vector<RewriteFailureCase> cases = {
        {96, [&] { return store::WriteRepositoryRecord(library); }},
        {97, [&] { return store::WriteRepositoryRecord(box); }},
        {98, [&] { return store::WriteRepositoryRecord(bin); }},
        {99, [&] { return store::DeleteRepositoryRecord(disk); }},
    };
    std::vector<std::string> names = {"Games", "Boxes", "Bins", "Disks"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        reporter_.messages.clear();
        EXPECT_FALSE(cases[i].write());
        ASSERT_EQ(reporter_.messages.size(), 1u);
        const store::StoreMessage& shown = reporter_.messages[0];
        EXPECT_EQ(shown.textId, cases[i].message);
        EXPECT_EQ(shown.appendedText, " " + names[i] + ".");
        EXPECT_EQ(shown.captionId, store::message::CaptionError);
        EXPECT_EQ(shown.icon, store::MessageIcon::Exclamation);
        EXPECT_TRUE(shown.beep);
    }
    for (DataFile file : {DataFile::Library, DataFile::Box, DataFile::Bin, DataFile::Volume}) {
        EXPECT_TRUE(store::GetDataFile(file).Stream().Good());
        EXPECT_TRUE(ReadHostFile(store::DataFileName(file)).empty());
    }
}

TEST_F(RepositoryWritingTest, UpdateEachRecordRewritesTheChangedOnesInPlace) {
    std::vector<store::BoxRecord> boxes = {Box(0, 0, 1, "A"), Box(1, 1, 2, "B"), Box(2, 2, 1, "C")};
    WriteHostFile("DWBOX.DAT", FileOf(boxes));
    store::CloseDataFile(DataFile::Box);
    store::OpenDataFile(DataFile::Box);

    store::UpdateResult result = store::UpdateEachRecord<store::BoxRecord>(
        store::GetDataFile(DataFile::Box), [](store::BoxRecord& box) {
            if (box.libraryId != 1) return false;
            box.status = RecordStatus::Deleted;
            return true;
        });
    EXPECT_EQ(result.rewritten, 2u);
    EXPECT_EQ(result.failed, 0u);
    boxes[0].status = RecordStatus::Deleted;
    boxes[2].status = RecordStatus::Deleted;
    EXPECT_EQ(ReadHostFile("DWBOX.DAT"), FileOf(boxes));
}

// The pass writes runs of neighbouring changed records at once: the bytes
// must be those of rewriting each changed record alone, across the pieces
// it reads, with deleted and unchanged records breaking the runs and the
// stray bytes after a changed name's terminator written as zeros.
TEST_F(RepositoryWritingTest, UpdateEachRecordWritesWhatRecordByRecordRewritesWould) {
    constexpr std::size_t Count = 4500;
    std::vector<store::BoxRecord> boxes;
    for (std::size_t k = 0; k < Count; ++k) {
        boxes.push_back(Box(std::int32_t(k), k, std::int32_t(k % 5 < 3 ? 1 : 2), "B" + std::to_string(k),
                            k % 11 == 4 ? RecordStatus::Deleted : RecordStatus::Active));
    }
    std::vector<std::uint8_t> bytes = FileOf(boxes);
    for (std::size_t k = 0; k < Count; k += 7) bytes[k * store::BoxRecord::Length + 30] = 0x5A;  // after the name
    WriteHostFile("DWBOX.DAT", bytes);
    store::CloseDataFile(DataFile::Box);
    store::OpenDataFile(DataFile::Box);

    std::vector<std::uint8_t> expected = bytes;
    std::size_t changed = 0;
    for (std::size_t k = 0; k < Count; ++k) {
        if (boxes[k].status == RecordStatus::Deleted || boxes[k].libraryId != 1) continue;
        store::BoxRecord box = boxes[k];
        box.status = RecordStatus::Deleted;
        box.libraryId = 9;
        std::array<std::uint8_t, store::BoxRecord::Length> record{};
        box.Encode(record);
        std::copy(record.begin(), record.end(), expected.begin() + std::ptrdiff_t(k * store::BoxRecord::Length));
        ++changed;
    }
    store::UpdateResult result = store::UpdateEachRecord<store::BoxRecord>(
        store::GetDataFile(DataFile::Box), [](store::BoxRecord& box) {
            if (box.libraryId != 1) return false;
            box.status = RecordStatus::Deleted;
            box.libraryId = 9;
            return true;
        });
    EXPECT_EQ(result.rewritten, changed);
    EXPECT_EQ(result.failed, 0u);
    store::CloseDataFile(DataFile::Box);
    EXPECT_EQ(ReadHostFile("DWBOX.DAT"), expected);
}

TEST_F(RepositoryWritingTest, AQueueKeepsCopiesOfRecordsAsTheyAre) {
    store::RecordFile queue("DWMLAB.DAT", 500);
    ASSERT_EQ(queue.OpenOrCreate(store::StartDirectoryPath("DWMLAB.DAT")), 0);
    EXPECT_EQ(queue.State(), store::FileState::Empty);
    store::CorRecord correspondent;
    correspondent.position = 297 * 5;  // its place in DWCOR.DAT
    correspondent.lastName = "Lovelace";
    ASSERT_EQ(store::AppendRecord(queue, correspondent), store::StreamError::None);
    ASSERT_EQ(store::AppendRecord(queue, correspondent), store::StreamError::None);
    EXPECT_EQ(queue.State(), store::FileState::HasRecords);
    queue.Close();
    std::vector<std::uint8_t> expected;
    Append(expected, correspondent);
    Append(expected, correspondent);
    EXPECT_EQ(ReadHostFile("DWMLAB.DAT"), expected);
}

TEST_F(RepositoryWritingTest, FindsByIdentifierAndSaysWhenThereIsNone) {
    WriteHostFile("DWLIB.DAT", FileOf(std::vector{Library(5, 0, "Old", RecordStatus::Deleted), Library(5, 1, "New"),
                                                  Library(6, 2, "Other")}));
    store::CloseDataFile(DataFile::Library);

    std::optional<store::LibRecord> found = store::FindLibrary(5);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "New");
    EXPECT_EQ(found->position, 85);
    EXPECT_TRUE(reporter_.messages.empty());
    EXPECT_TRUE(store::GetDataFile(DataFile::Library).Stream().Good());

    struct NotFoundCase {
        std::function<bool()> find;
        int message;
    };
    std::vector<NotFoundCase> cases = {
        {[] { return store::FindLibrary(7).has_value(); }, 104},
        {[] { return store::FindBox(7).has_value(); }, 101},
        {[] { return store::FindBin(7).has_value(); }, 106},
        {[] { return store::FindDisk(7).has_value(); }, 872},
    };
    for (const NotFoundCase& notFound : cases) {
        reporter_.messages.clear();
        EXPECT_FALSE(notFound.find());
        ASSERT_EQ(reporter_.messages.size(), 1u);
        EXPECT_EQ(reporter_.messages[0].textId, notFound.message);
        EXPECT_EQ(reporter_.messages[0].captionId, store::message::CaptionError);
        EXPECT_EQ(reporter_.messages[0].icon, store::MessageIcon::Exclamation);
    }
    reporter_.messages.clear();
    EXPECT_FALSE(store::FindDisk(7, store::WhenNotFound::Quiet));
    EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(RepositoryWritingTest, AMailedDiskIsFoundLikeAnActiveOne) {
    store::VolRecord disk;
    disk.identifier = 3;
    disk.status = RecordStatus::Mailed;
    WriteHostFile("DWVOL.DAT", FileOf(std::vector{disk}));
    store::CloseDataFile(DataFile::Volume);
    ASSERT_TRUE(store::FindDisk(3));
    EXPECT_EQ(store::FindDisk(3)->status, RecordStatus::Mailed);
}

}  // namespace
}  // namespace store_test
