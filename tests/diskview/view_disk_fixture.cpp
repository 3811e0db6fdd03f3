#include "view_disk_fixture.h"

#include "app/store_reporter.h"
#include "disk/disk_node.h"
#include "diskview/view_disk_registry.h"
#include "resources/embedded_resources.h"
#include "store/settings.h"

namespace diskview_test {

void ViewDiskTest::SetUp() {
    // As start-up does: bins hold disk nodes, and the open views answer
    // what the disks tell them.
    disk::InstallDiskNodes();
    diskview::InstallViewNotices();
    start_ = std::make_unique<store_test::TemporaryStartDirectory>();
    store_test::TemporaryStartDirectory::ResetStore();
    ASSERT_EQ(resources::InstallEmbedded(), std::nullopt);
    app::InstallStoreReporter();
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files}) {
        ASSERT_NE(store::OpenDataFile(file), store::FileState::Closed);
    }
    store::LibRecord library;
    library.identifier = LibraryId;
    library.name = "Home";
    ASSERT_TRUE(store::WriteRepositoryRecord(library));
    store::BoxRecord box;
    box.identifier = BoxId;
    box.libraryId = LibraryId;
    box.name = "Letters Box";
    ASSERT_TRUE(store::WriteRepositoryRecord(box));
    store::BinRecord bin;
    bin.identifier = BinId;
    bin.libraryId = LibraryId;
    bin.boxId = BoxId;
    bin.name = "1993";
    ASSERT_TRUE(store::WriteRepositoryRecord(bin));
}

void ViewDiskTest::TearDown() {
    store::CloseDataFiles();
    store::CloseDataFile(store::DataFile::Correspondent);
    start_.reset();
}

std::unique_ptr<disk::DiskNode> ViewDiskTest::MakeDisk(const std::string& name, std::uint8_t colour,
                                                       std::uint8_t sizeCode, const std::vector<FileSpec>& files,
                                                       bool scanned) {
    store::VolRecord record;
    record.identifier = nextDiskId_++;
    record.position = record.identifier * std::int32_t(store::VolRecord::Length);
    record.name = name;
    record.comment = "Letters of " + name;
    record.colour = colour;
    record.libraryId = LibraryId;
    record.boxId = BoxId;
    record.binId = BinId;
    record.capacity = 1457664;
    record.freeSpace = 1200128;
    record.sizeCode = sizeCode;
    record.label = "LETTERS";
    record.scanned = scanned ? 1 : 0;
    EXPECT_TRUE(store::WriteRepositoryRecord(record));

    store::RecordFile& fileRecords = store::GetDataFile(store::DataFile::Files);
    for (const FileSpec& wanted : files) {
        store::FileRecord file;
        file.libraryId = LibraryId;
        file.boxId = BoxId;
        file.binId = BinId;
        file.diskId = record.identifier;
        file.position = std::int32_t(fileRecords.Stream().Length());
        file.directory = wanted.directory;
        file.name = wanted.name;
        file.size = wanted.size;
        file.dateTime = wanted.dateTime;
        file.attributes = wanted.attributes;
        file.comment = wanted.comment;
        EXPECT_EQ(store::WriteRecord(fileRecords, file), store::StreamError::None);
    }
    std::unique_ptr<disk::DiskNode> node = disk::DiskNode::Load(record);
    node->CreateChildList();
    return node;
}

std::int32_t ViewDiskTest::WriteCorrespondent(const store::CorRecord& correspondent) {
    EXPECT_NE(store::OpenDataFile(store::DataFile::Correspondent), store::FileState::Closed);
    store::RecordFile& file = store::GetDataFile(store::DataFile::Correspondent);
    store::CorRecord record = correspondent;
    record.position = std::int32_t(file.Stream().Length());
    EXPECT_EQ(store::WriteRecord(file, record), store::StreamError::None);
    store::CloseDataFile(store::DataFile::Correspondent);
    return record.position;
}

std::vector<store::FileRecord> ViewDiskTest::FileRecordsOnFile() {
    return store::ReadAllRecords<store::FileRecord>(store::GetDataFile(store::DataFile::Files));
}

std::vector<store::VolRecord> ViewDiskTest::DiskRecordsOnFile() {
    return store::ReadAllRecords<store::VolRecord>(store::GetDataFile(store::DataFile::Volume));
}

std::vector<FileSpec> LettersAndGames() {
    return {
        {" :\\", "AUTOEXEC.BAT", 312, Packed(1993, 5, 17, 14, 3, 22), 0x21, "Start-up"},
        {" :\\", "NOTES.TXT", 0, Packed(1993, 6, 1, 9, 0, 0), 0x00, ""},
        {" :\\GAMES", "CHESS.EXE", 65536, Packed(1991, 12, 31, 23, 59, 58), 0x20, "Board game"},
        {" :\\GAMES", "GO.EXE", 4096, Packed(1992, 2, 29, 12, 30, 44), 0x01, "Go"},
        {" :\\GAMES\\SAVE", "GAME1.SAV", 77, Packed(1994, 2, 3, 4, 5, 6), 0x22, "Saved"},
        {" :\\LETTERS", "BANK.TXT", 1200, Packed(2000, 10, 9, 8, 7, 0), 0x04, "To the bank"},
    };
}

}  // namespace diskview_test
