// In-memory copies of one record writing it back: each write carries only
// what its copy changed, and a record deleted through one copy is never
// written again through another, even when a new record has taken its place.

#include <gtest/gtest.h>

#include "record_bytes.h"
#include "store/record_copy.h"
#include "store/keep_deleted.h"
#include "store/record_places.h"
#include "store/record_updating.h"
#include "store/records.h"
#include "store/repository_writing.h"
#include "store_fixture.h"

namespace store_test {
namespace {

using store::CopyWrite;
using store::DataFile;

class RecordCopyTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (DataFile file : {DataFile::Volume, DataFile::Correspondent, DataFile::Files}) store::OpenDataFile(file);
        disk_.identifier = 4;
        disk_.name = "Letters";
        disk_.binId = 7;
        disk_.capacity = 737280;
        disk_.freeSpace = 727040;
        disk_.label = "LETTERS";
        ASSERT_TRUE(store::WriteRepositoryRecord(disk_));
    }

    // Deleted or not.
    store::VolRecord OnFile() const {
        store::SetKeepDeleted(true);
        const auto record = store::ReadRecordAt<store::VolRecord>(store::GetDataFile(DataFile::Volume), disk_.position);
        store::SetKeepDeleted(false);
        return record.value_or(store::VolRecord{});
    }
    template <class Record>
    static std::vector<std::uint8_t> Bytes(const Record& record) {
        std::vector<std::uint8_t> bytes;
        Append(bytes, record);
        return bytes;
    }

    store::VolRecord disk_;
};

TEST_F(RecordCopyTest, EachCopyCarriesOnlyWhatItChangedAndTakesTheRest) {
    store::RecordCopy<store::VolRecord> tree;
    store::RecordCopy<store::VolRecord> view;
    tree.Take(disk_);
    view.Take(disk_);
    store::VolRecord treeValues = disk_;
    store::VolRecord viewValues = disk_;

    // The view's copy rescans the floppy ...
    viewValues.capacity = 737280;
    viewValues.freeSpace = 721920;
    viewValues.scanned = 1;
    ASSERT_EQ(view.Write(viewValues), CopyWrite::Written);
    // ... then the tree's stale copy moves the disk and gets a new name.
    treeValues.binId = 9;
    treeValues.name = "Old Letters";
    ASSERT_EQ(tree.Write(treeValues), CopyWrite::Written);

    const store::VolRecord record = OnFile();
    EXPECT_EQ(record.freeSpace, 721920);
    EXPECT_EQ(record.scanned, 1);
    EXPECT_EQ(record.binId, 9);
    EXPECT_EQ(record.name, "Old Letters");
    // The writer holds the record as written.
    EXPECT_EQ(treeValues, record);

    // The view's copy, stale now on bin and name, writes a comment only.
    viewValues.comment = "Answered";
    ASSERT_EQ(view.Write(viewValues), CopyWrite::Written);
    EXPECT_EQ(OnFile().binId, 9);
    EXPECT_EQ(OnFile().name, "Old Letters");
    EXPECT_EQ(OnFile().comment, "Answered");
    EXPECT_EQ(OnFile().freeSpace, 721920);
}

TEST_F(RecordCopyTest, WithOneCopyTheBytesAreThoseOfAWholeWrite) {
    store::RecordCopy<store::VolRecord> copy;
    copy.Take(disk_);
    store::VolRecord values = disk_;
    values.name = "Renamed";
    values.status = store::RecordStatus::Mailed;
    values.correspondentPosition = 297;
    values.ticklerPosition = 64;
    ASSERT_EQ(copy.Write(values), CopyWrite::Written);
    EXPECT_EQ(ReadHostFile("DWVOL.DAT"), Bytes(values));
}

TEST_F(RecordCopyTest, ANewRecordIsWrittenWholeByItsFirstWrite) {
    store::RecordCopy<store::VolRecord> copy;
    EXPECT_TRUE(copy.IsNew());
    store::VolRecord second = disk_;
    second.identifier = 5;
    second.position = std::int32_t(store::VolRecord::Length);
    second.name = "Games";
    ASSERT_EQ(copy.Write(second), CopyWrite::Written);
    EXPECT_FALSE(copy.IsNew());
    EXPECT_EQ(*store::ReadRecordAt<store::VolRecord>(store::GetDataFile(DataFile::Volume), second.position), second);
}

TEST_F(RecordCopyTest, ARecordDeletedThroughOneCopyIsNeverWrittenThroughAnother) {
    store::RecordCopy<store::VolRecord> deleter;
    store::RecordCopy<store::VolRecord> stale;
    deleter.Take(disk_);
    stale.Take(disk_);
    store::VolRecord deleted = disk_;
    deleted.status = store::RecordStatus::Deleted;
    ASSERT_EQ(deleter.Write(deleted), CopyWrite::Written);
    EXPECT_TRUE(stale.IsGone());
    EXPECT_TRUE(deleter.IsGone());

    store::VolRecord staleValues = disk_;
    staleValues.binId = 9;
    EXPECT_EQ(stale.Write(staleValues), CopyWrite::Gone);
    EXPECT_EQ(OnFile().status, store::RecordStatus::Deleted);

    // A new disk takes the place and the identifier; the stale copy still
    // cannot tell its record from the new one by the bytes, and writes nothing.
    const std::optional<store::RecordPlace> place = store::PlaceNewRecord(store::Level::Disk);
    ASSERT_TRUE(place && place->reused);
    store::VolRecord newcomer;
    newcomer.identifier = place->identifier;
    newcomer.position = place->position;
    newcomer.name = "Newcomer";
    newcomer.binId = 3;
    store::RecordCopy<store::VolRecord> fresh;
    ASSERT_EQ(fresh.Write(newcomer), CopyWrite::Written);
    EXPECT_EQ(newcomer.identifier, disk_.identifier);
    EXPECT_EQ(stale.Write(staleValues), CopyWrite::Gone);
    EXPECT_EQ(OnFile(), newcomer);
    EXPECT_FALSE(fresh.IsGone());
}

TEST_F(RecordCopyTest, APassThatDeletesRecordsMakesTheirCopiesGone) {
    store::FileRecord file;
    file.diskId = disk_.identifier;
    file.directory = " :\\";
    file.name = "README.TXT";
    store::RecordCopy<store::FileRecord> copy;
    ASSERT_EQ(copy.Write(file), CopyWrite::Written);
    store::UpdateEachRecord<store::FileRecord>(store::GetDataFile(DataFile::Files), [](store::FileRecord& record) {
        record.status = store::RecordStatus::Deleted;
        return true;
    });
    EXPECT_TRUE(copy.IsGone());
    file.comment = "too late";
    EXPECT_EQ(copy.Write(file), CopyWrite::Gone);
}

TEST_F(RecordCopyTest, CorrespondentsFollowTheSameRule) {
    store::CorRecord correspondent;
    correspondent.lastName = "Smith";
    correspondent.city = "Dayton";
    store::RecordCopy<store::CorRecord> list;
    ASSERT_EQ(list.Write(correspondent), CopyWrite::Written);
    store::RecordCopy<store::CorRecord> label;
    label.Take(correspondent);
    store::CorRecord labelValues = correspondent;

    store::CorRecord listValues = correspondent;
    listValues.city = "Columbus";
    ASSERT_EQ(list.Write(listValues), CopyWrite::Written);
    labelValues.zip = "43004";
    ASSERT_EQ(label.Write(labelValues), CopyWrite::Written);
    EXPECT_EQ(labelValues.city, "Columbus");
    EXPECT_EQ(labelValues.zip, "43004");
}

TEST_F(RecordCopyTest, AFailedWriteLeavesTheFileAndTheCopyAsTheyWere) {
    store::RecordCopy<store::VolRecord> copy;
    copy.Take(disk_);
    store::VolRecord values = disk_;
    values.name = "Renamed";
    EXPECT_EQ(copy.Write(values, [](const store::VolRecord&) { return false; }), CopyWrite::Failed);
    EXPECT_EQ(OnFile().name, "Letters");
    // The change is still the copy's own: the next write carries it.
    ASSERT_EQ(copy.Write(values), CopyWrite::Written);
    EXPECT_EQ(OnFile().name, "Renamed");
}

}  // namespace
}  // namespace store_test
