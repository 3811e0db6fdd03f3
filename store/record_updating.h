#pragma once
// Changing many records of a file in one pass (deleting the descendants of a
// repository, re-parenting after a move): every record the pass yields is
// offered to `change`, and the ones it changes are rewritten in place, each
// run of neighbouring changed records in one write followed by a flush.

#include <cstddef>
#include <vector>

#include "store/record_deletions.h"
#include "store/record_reading.h"
#include "store/record_writing.h"

namespace store {

struct UpdateResult {
    std::size_t rewritten = 0;
    std::size_t failed = 0;  // records of rewrites the stream reported an error for
};

// `change(record)` returns true when it changed the record; it must not
// touch the file itself. The records seen and the end of the pass are those
// of ForEachRecord; every changed record is written whole, and counted, as
// WriteRecord writes and counts it. A failed rewrite is counted (each record of it) and the pass
// goes on with the next record.
template <class Record, class Change>
UpdateResult UpdateEachRecord(RecordFile& file, Change change) {
    UpdateResult result;
    if (!file.IsOpen()) return result;
    constexpr std::size_t RecordsPerPiece = 2048;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    std::vector<std::uint8_t> piece(RecordsPerPiece * Record::Length);
    std::uint32_t pieceStart = 0;
    std::size_t runStart = 0;
    std::size_t runEnd = 0;  // runStart == runEnd: no run
    bool runHoldsLive = false;
    std::vector<std::int32_t> deletedInRun;
    const auto writeRun = [&] {
        if (runStart == runEnd) return;
        stream.ClearError();
        stream.Seek(pieceStart + std::uint32_t(runStart));
        stream.Write(piece.data() + runStart, runEnd - runStart);
        stream.Flush();
        const std::size_t records = (runEnd - runStart) / Record::Length;
        if (stream.Good()) {
            result.rewritten += records;
            if (runHoldsLive) file.SetState(FileState::HasRecords);
            for (std::int32_t position : deletedInRun) CountDeletion(file, position);
        } else {
            result.failed += records;
        }
        stream.ClearError();
        runStart = runEnd = 0;
        runHoldsLive = false;
        deletedInRun.clear();
    };
    for (bool more = RecordRegistry::Instance().Find(Record::TypeId).has_value(); more;) {
        stream.Seek(pieceStart);
        const std::size_t filled = stream.ReadUpTo(piece.data(), piece.size());
        stream.ClearError();
        more = filled == piece.size();
        for (std::size_t at = 0; at < filled; at += Record::Length) {
            // A record cut short or of another type ends the pass.
            if (filled - at < Record::Length || GetUint16(piece, at) != Record::TypeId) {
                more = false;
                break;
            }
            const Bytes bytes = Bytes(piece).subspan(at, Record::Length);
            Record record = Record::Decode(bytes);
            PositionOf(record) = std::int32_t(pieceStart + at);
            const bool skipped =
                StatusOf(record) == RecordStatus::Deleted &&
                (Record::Deleted == DeletedRecords::AlwaysSkip ||
                 (Record::Deleted == DeletedRecords::SkipUnlessKeepDeleted && !KeepDeleted()));
            if (skipped || !change(record)) {
                writeRun();
                continue;
            }
            record.Encode(bytes);
            if (runStart == runEnd) runStart = at;
            runEnd = at + Record::Length;
            if (StatusOf(record) == RecordStatus::Deleted) {
                deletedInRun.push_back(PositionOf(record));
            } else {
                runHoldsLive = true;
            }
        }
        writeRun();
        pieceStart += std::uint32_t(filled);
    }
    stream.ClearError();
    return result;
}

}  // namespace store
