#include "store/record_merge.h"

namespace store {
namespace {

template <class Record, class... Fields>
void TakeChanged(const Record& base, const Record& mine, Record& current, Fields... fields) {
    ((mine.*fields != base.*fields ? void(current.*fields = mine.*fields) : void()), ...);
}

template <class Record>
void TakeChangedHead(const Record& base, const Record& mine, Record& current) {
    TakeChanged<Record>(base, mine, current, &Record::level, &Record::status, &Record::name, &Record::comment, &Record::colour);
}

}  // namespace

void TakeChangedFields(const LibRecord& base, const LibRecord& mine, LibRecord& current) {
    TakeChangedHead(base, mine, current);
}

void TakeChangedFields(const BoxRecord& base, const BoxRecord& mine, BoxRecord& current) {
    TakeChangedHead(base, mine, current);
    TakeChanged(base, mine, current, &BoxRecord::libraryId, &BoxRecord::reserved1, &BoxRecord::reserved2);
}

void TakeChangedFields(const BinRecord& base, const BinRecord& mine, BinRecord& current) {
    TakeChangedHead(base, mine, current);
    TakeChanged(base, mine, current, &BinRecord::libraryId, &BinRecord::boxId, &BinRecord::spare);
}

void TakeChangedFields(const VolRecord& base, const VolRecord& mine, VolRecord& current) {
    TakeChangedHead(base, mine, current);
    TakeChanged(base, mine, current, &VolRecord::libraryId, &VolRecord::boxId, &VolRecord::binId,
                &VolRecord::capacity, &VolRecord::freeSpace, &VolRecord::sizeCode, &VolRecord::label,
                &VolRecord::correspondentPosition, &VolRecord::ticklerPosition, &VolRecord::drive,
                &VolRecord::scanned);
}

void TakeChangedFields(const CorRecord& base, const CorRecord& mine, CorRecord& current) {
    TakeChanged(base, mine, current, &CorRecord::status, &CorRecord::salutation, &CorRecord::firstName,
                &CorRecord::middleName, &CorRecord::lastName, &CorRecord::title, &CorRecord::company,
                &CorRecord::areaCode, &CorRecord::telephone, &CorRecord::address, &CorRecord::street,
                &CorRecord::unit, &CorRecord::city, &CorRecord::country, &CorRecord::state, &CorRecord::zip);
}

void TakeChangedFields(const FileRecord& base, const FileRecord& mine, FileRecord& current) {
    TakeChanged(base, mine, current, &FileRecord::libraryId, &FileRecord::boxId, &FileRecord::binId,
                &FileRecord::diskId, &FileRecord::status, &FileRecord::directory, &FileRecord::name,
                &FileRecord::size, &FileRecord::comment, &FileRecord::dateTime, &FileRecord::attributes);
}

void TakeChangedFields(const TicklerRecord& base, const TicklerRecord& mine, TicklerRecord& current) {
    TakeChanged(base, mine, current, &TicklerRecord::status, &TicklerRecord::diskPosition,
                &TicklerRecord::correspondentPosition, &TicklerRecord::mailingDate, &TicklerRecord::tickleDate,
                &TicklerRecord::note);
}

}  // namespace store
