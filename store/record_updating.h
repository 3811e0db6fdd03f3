#pragma once
// Changing many records of a file in one pass (deleting the descendants of a
// repository, re-parenting after a move): every record the pass yields is
// offered to `change`, and the ones it changes are rewritten in place at
// once, each followed by a flush.

#include <cstddef>

#include "store/record_reading.h"
#include "store/record_writing.h"

namespace store {

struct UpdateResult {
    std::size_t rewritten = 0;
    std::size_t failed = 0;  // rewrites the stream reported an error for
};

// `change(record)` returns true when it changed the record. A failed rewrite
// is counted and the pass goes on with the next record.
template <class Record, class Change>
UpdateResult UpdateEachRecord(RecordFile& file, Change change) {
    UpdateResult result;
    if (!file.IsOpen()) return result;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    stream.Seek(0);
    for (;;) {
        Record record;
        ReadResult read = ReadRecord(stream, record);
        if (read == ReadResult::Failed) break;
        if (read == ReadResult::Discarded || !change(record)) continue;
        std::uint32_t next = stream.Position();
        if (WriteRecord(file, record) == StreamError::None) {
            ++result.rewritten;
        } else {
            ++result.failed;
        }
        stream.Seek(next);
    }
    stream.ClearError();
    return result;
}

}  // namespace store
