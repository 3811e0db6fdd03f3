#pragma once
// Writing one record at its own position: clear the stream's error state,
// seek, write, flush, test. Used for a new record (at the place found for it)
// and for every change of an existing one, deletion included.

#include <array>
#include <cstdint>

#include "store/record_access.h"
#include "store/record_deletions.h"
#include "store/record_file.h"
#include "store/record_stream.h"

namespace store {

// Writes `record` at its position and flushes the stream. The position must
// lie on a record boundary and at most at the end of the file (a write never
// leaves a gap). Returns StreamError::None on success, else the error the
// stream reported; either way the error state is cleared afterwards. A
// successful write of a record that is not deleted makes the file's state
// HasRecords; one of a deleted record is counted (record_deletions.h).
template <class Record>
StreamError WriteRecord(RecordFile& file, const Record& record) {
    if (!file.IsOpen()) return StreamError::Write;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    std::int64_t position = PositionOf(record);
    if (position < 0 || position % std::int64_t(Record::Length) != 0 ||
        position > std::int64_t(stream.Length())) {
        return StreamError::BadPosition;
    }
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    stream.Seek(std::uint32_t(position));
    stream.Write(bytes.data(), bytes.size());
    stream.Flush();
    StreamError error = stream.Error();
    stream.ClearError();
    if (error == StreamError::None) {
        if (StatusOf(record) == RecordStatus::Deleted) {
            CountDeletion(file, std::int32_t(position));
        } else {
            file.SetState(FileState::HasRecords);
        }
    }
    return error;
}

// Writes `record` as it is (its position field untouched) after the last
// whole record of the file and flushes: the label queues keep copies of
// records of other files this way. Returns as WriteRecord.
template <class Record>
StreamError AppendRecord(RecordFile& file, const Record& record) {
    if (!file.IsOpen()) return StreamError::Write;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    std::uint32_t length = stream.Length();
    stream.Seek(length - length % std::uint32_t(Record::Length));
    stream.Write(bytes.data(), bytes.size());
    stream.Flush();
    StreamError error = stream.Error();
    stream.ClearError();
    if (error == StreamError::None) file.SetState(FileState::HasRecords);
    return error;
}

}  // namespace store
