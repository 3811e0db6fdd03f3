#include "catalogue_builder.h"

#include <stdexcept>

#include "store/data_files.h"
#include "store/record_places.h"
#include "store/record_reading.h"
#include "store/record_writing.h"
#include "store/tickler_record.h"

namespace tree_test {
namespace {

template <class Record>
Record Placed(store::Level level, const std::string& name, std::uint8_t colour) {
    const std::optional<store::RecordPlace> place = store::PlaceNewRecord(level);
    if (!place) throw std::runtime_error("no place for a new record");
    Record record;
    record.identifier = place->identifier;
    record.position = place->position;
    record.name = name;
    record.comment = name + " comment";
    record.colour = colour;
    return record;
}

template <class Record>
void Write(store::DataFile file, const Record& record) {
    if (store::WriteRecord(store::GetDataFile(file), record) != store::StreamError::None)
        throw std::runtime_error("record not written");
}

}  // namespace

store::LibRecord CatalogueBuilder::AddLibrary(const std::string& name, std::uint8_t colour) {
    auto record = Placed<store::LibRecord>(store::Level::Library, name, colour);
    Write(store::DataFile::Library, record);
    return record;
}

store::BoxRecord CatalogueBuilder::AddBox(const store::LibRecord& library, const std::string& name,
                                          std::uint8_t colour) {
    auto record = Placed<store::BoxRecord>(store::Level::Box, name, colour);
    record.libraryId = library.identifier;
    Write(store::DataFile::Box, record);
    return record;
}

store::BinRecord CatalogueBuilder::AddBin(const store::BoxRecord& box, const std::string& name, std::uint8_t colour) {
    auto record = Placed<store::BinRecord>(store::Level::Bin, name, colour);
    record.libraryId = box.libraryId;
    record.boxId = box.identifier;
    Write(store::DataFile::Bin, record);
    return record;
}

store::VolRecord CatalogueBuilder::AddDisk(const store::BinRecord& bin, const std::string& name, std::uint8_t colour,
                                           std::uint8_t sizeCode, store::RecordStatus status,
                                           std::int32_t ticklerPosition) {
    auto record = Placed<store::VolRecord>(store::Level::Disk, name, colour);
    record.libraryId = bin.libraryId;
    record.boxId = bin.boxId;
    record.binId = bin.identifier;
    record.capacity = 1457664;
    record.freeSpace = 1000000;
    record.sizeCode = sizeCode;
    record.label = "LABEL" + std::to_string(record.identifier);
    record.status = status;
    record.ticklerPosition = ticklerPosition;
    record.drive = "A";
    record.scanned = 1;
    Write(store::DataFile::Volume, record);
    // A mailing's tickler names its disk, as Send leaves it.
    if (ticklerPosition != -1) {
        store::RecordFile& ticklers = store::GetDataFile(store::DataFile::Tickler);
        if (auto tickler = store::ReadRecordAt<store::TicklerRecord>(ticklers, ticklerPosition)) {
            tickler->diskPosition = record.position;
            Write(store::DataFile::Tickler, *tickler);
        }
    }
    return record;
}

store::FileRecord CatalogueBuilder::AddFile(const store::VolRecord& disk, const std::string& directory,
                                            const std::string& name) {
    store::RecordFile& file = store::GetDataFile(store::DataFile::Files);
    store::FileRecord record;
    record.libraryId = disk.libraryId;
    record.boxId = disk.boxId;
    record.binId = disk.binId;
    record.diskId = disk.identifier;
    const std::uint32_t length = file.Stream().Length();
    record.position = std::int32_t(length - length % store::FileRecord::Length);
    record.directory = directory;
    record.name = name;
    record.size = 100;
    Write(store::DataFile::Files, record);
    return record;
}

std::int32_t CatalogueBuilder::AddTickler() {
    store::OpenDataFile(store::DataFile::Tickler);
    store::RecordFile& file = store::GetDataFile(store::DataFile::Tickler);
    store::TicklerRecord record;
    const std::uint32_t length = file.Stream().Length();
    record.position = std::int32_t(length - length % store::TicklerRecord::Length);
    record.note = "back soon";
    Write(store::DataFile::Tickler, record);
    return record.position;
}

}  // namespace tree_test
