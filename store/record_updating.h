#pragma once
// Changing many records of a file in one pass (deleting the descendants of a
// repository, re-parenting after a move): every record the pass yields is
// offered to `change`, and the ones it changes are rewritten in place, each
// run of neighbouring changed records in one write followed by a flush.

#include <cstddef>
#include <optional>
#include <vector>

#include "store/record_deletions.h"
#include "store/record_reading.h"
#include "store/record_writing.h"

namespace store {

struct UpdateResult {
    std::size_t rewritten = 0;
    std::size_t failed = 0;  // records of rewrites the stream reported an error for
};

// The pass of UpdateEachWantedRecord (below) on the records' bytes:
// `change(bytes, position)` is offered every whole record of the kind, deleted ones included, and
// changes its bytes in place; it returns the status the record is written
// with, or nothing when it left the bytes as they were. Each run of
// neighbouring changed records is written in one write, and the deleted
// ones among them counted, as WriteRecord counts them.
template <class Record, class Change>
UpdateResult UpdateEachRecordBytes(RecordFile& file, Change change) {
    UpdateResult result;
    if (!file.IsOpen()) return result;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    // The changed records of the piece from runStart to runEnd, in place.
    const std::uint8_t* run = nullptr;
    std::uint32_t runStart = 0;
    std::uint32_t runEnd = 0;
    bool runHoldsLive = false;
    std::vector<std::int32_t> deletedInRun;
    const auto writeRun = [&] {
        if (runStart == runEnd) return;
        stream.ClearError();
        stream.Seek(runStart);
        stream.Write(run, runEnd - runStart);
        stream.Flush();
        const std::size_t records = (runEnd - runStart) / Record::Length;
        if (stream.Good()) {
            result.rewritten += records;
            if (runHoldsLive) file.SetState(FileState::HasRecords);
            CountDeletions(file, deletedInRun);
        } else {
            result.failed += records;
        }
        stream.ClearError();
        runStart = runEnd = 0;
        runHoldsLive = false;
        deletedInRun.clear();
    };
    detail::ForEachRecordInPieces<Record>(
        stream, 0,
        [&](Bytes bytes, std::uint32_t position) {
            const std::optional<RecordStatus> written = change(bytes, position);
            if (!written) {
                writeRun();
                return true;
            }
            if (runStart == runEnd) {
                run = bytes.data();
                runStart = position;
            }
            runEnd = position + std::uint32_t(Record::Length);
            if (*written == RecordStatus::Deleted) {
                deletedInRun.push_back(std::int32_t(position));
            } else {
                runHoldsLive = true;
            }
            return true;
        },
        [&] { writeRun(); });
    stream.ClearError();
    return result;
}

// `change(record)` returns true when it changed the record; it must not
// touch the file itself. The records seen and the end of the pass are those
// of ForEachRecord; every changed record is written whole, and counted, as
// WriteRecord writes and counts it. A failed rewrite is counted (each record of it) and the pass
// goes on with the next record.
// The same pass offering only the records whose raw bytes `wanted(bytes)`
// accepts (a check of a field at its place, before any decoding): the others
// are passed over as records `change` leaves as they are.
template <class Record, class Wanted, class Change>
UpdateResult UpdateEachWantedRecord(RecordFile& file, Wanted wanted, Change change) {
    return UpdateEachRecordBytes<Record>(
        file, [&](Bytes bytes, std::uint32_t position) -> std::optional<RecordStatus> {
            if (!wanted(ConstBytes(bytes))) return std::nullopt;
            Record record = Record::Decode(bytes);
            PositionOf(record) = std::int32_t(position);
            if (IsDiscardedWhenRead(record) || !change(record)) return std::nullopt;
            record.Encode(bytes);
            return StatusOf(record);
        });
}

template <class Record, class Change>
UpdateResult UpdateEachRecord(RecordFile& file, Change change) {
    return UpdateEachWantedRecord<Record>(file, [](ConstBytes) { return true; }, change);
}

}  // namespace store
