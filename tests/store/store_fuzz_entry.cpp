#include "store_fuzz_entry.h"

#include <vector>

#include "store/damaged_files.h"
#include "store/records.h"
#include "store/settings.h"

namespace store_test {

namespace {

using store::DataFile;

template <class Record>
std::vector<Record> ReadAll(DataFile file) {
    return store::ReadAllRecords<Record>(store::GetDataFile(file));
}

template <class Record>
void ReadEveryKindFrom(DataFile file) {
    ReadAll<Record>(file);
    store::SetKeepDeleted(true);
    ReadAll<Record>(file);
    store::SetKeepDeleted(false);
}

void FollowPositions() {
    for (const store::VolRecord& disk : ReadAll<store::VolRecord>(DataFile::Volume)) {
        store::ReadRecordAt<store::TicklerRecord>(store::GetDataFile(DataFile::Tickler), disk.ticklerPosition);
        store::ReadRecordAt<store::CorRecord>(store::GetDataFile(DataFile::Correspondent), disk.correspondentPosition);
        store::FindBin(disk.binId, store::WhenNotFound::Quiet);
    }
    for (const store::TicklerRecord& tickler : ReadAll<store::TicklerRecord>(DataFile::Tickler)) {
        store::ReadRecordAt<store::VolRecord>(store::GetDataFile(DataFile::Volume), tickler.diskPosition);
        store::ReadRecordAt<store::CorRecord>(store::GetDataFile(DataFile::Correspondent),
                                              tickler.correspondentPosition);
    }
    for (const store::BoxRecord& box : ReadAll<store::BoxRecord>(DataFile::Box)) {
        store::FindLibrary(box.libraryId, store::WhenNotFound::Quiet);
    }
    for (const store::FileRecord& file : ReadAll<store::FileRecord>(DataFile::Files)) {
        store::FindDisk(file.diskId, store::WhenNotFound::Quiet);
        store::FindBox(file.boxId, store::WhenNotFound::Quiet);
    }
}

void PlaceAndWrite() {
    for (store::Level level : {store::Level::Library, store::Level::Box, store::Level::Bin, store::Level::Disk}) {
        store::FindFreeRecord(level);
    }
    if (std::optional<store::RecordPlace> place = store::PlaceNewRecord(store::Level::Library)) {
        store::LibRecord library;
        library.identifier = place->identifier;
        library.position = place->position;
        library.name = "Fuzz";
        store::WriteRepositoryRecord(library);
    }
    if (std::optional<store::RecordPlace> place = store::PlaceNewRecord(store::Level::Disk)) {
        store::VolRecord disk;
        disk.identifier = place->identifier;
        disk.position = place->position;
        store::WriteRepositoryRecord(disk);
        store::DeleteRepositoryRecord(disk);
    }
    store::PlaceNewCorrespondent();
    store::PlaceNewTickler();
    store::UpdateEachRecord<store::BoxRecord>(store::GetDataFile(DataFile::Box), [](store::BoxRecord& box) {
        if (box.libraryId % 2 != 0) return false;
        box.status = store::RecordStatus::Deleted;
        return true;
    });
}

void ReadLabelQueue(const TemporaryStartDirectory& start, const std::vector<std::uint8_t>& bytes) {
    start.WriteHostFile("DWVLAB.DAT", bytes);
    store::RecordFile queue("DWVLAB.DAT", 320);
    if (queue.OpenOrCreate(store::StartDirectoryPath("DWVLAB.DAT")) == 0) {
        store::ReadAllRecords<store::DiskLabelRecord>(queue);
        store::ReadAllRecords<store::CorRecord>(queue);
        queue.Close();
    }
}

}  // namespace

void ReadStoreFilesFrom(const TemporaryStartDirectory& start, const std::uint8_t* data, std::size_t size) {
    TemporaryStartDirectory::ResetStore();
    std::vector<std::uint8_t> bytes(data, data + size);
    for (DataFile file : store::AllDataFiles) start.WriteHostFile(store::DataFileName(file), bytes);
    start.WriteHostFile("DW.INI", bytes);

    store::LoadSettings();
    for (DataFile file : store::AllDataFiles) store::OpenDataFile(file);

    ReadEveryKindFrom<store::LibRecord>(DataFile::Library);
    ReadEveryKindFrom<store::BoxRecord>(DataFile::Box);
    ReadEveryKindFrom<store::BinRecord>(DataFile::Bin);
    ReadEveryKindFrom<store::VolRecord>(DataFile::Volume);
    ReadEveryKindFrom<store::FileRecord>(DataFile::Files);
    ReadEveryKindFrom<store::CorRecord>(DataFile::Correspondent);
    ReadEveryKindFrom<store::TicklerRecord>(DataFile::Tickler);
    FollowPositions();
    // The start-up check: every damaged place set aside, then read again.
    store::SetAsideDamagedRecords();
    ReadEveryKindFrom<store::LibRecord>(DataFile::Library);
    ReadEveryKindFrom<store::FileRecord>(DataFile::Files);
    PlaceAndWrite();
    ReadLabelQueue(start, bytes);

    store::CloseDataFiles();
    store::SaveSettings();
}

}  // namespace store_test
