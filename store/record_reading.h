#pragma once
// Reading records from a record file: one at the stream's position, one at
// a given position, or a whole file in one sequential pass.
//
// A pass seeks to 0 and reads until the stream reports an error: the end of
// the file is the normal end, and a damaged record (cut short, an unknown or
// unexpected type id) ends the pass the same way, so the records after it are
// not seen. Afterwards the stream's error state is cleared. Deleted records
// are skipped as the kind's rule and KeepDeleted say.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/byte_fields.h"
#include "store/keep_deleted.h"
#include "store/record_access.h"
#include "store/record_file.h"
#include "store/record_registry.h"
#include "store/record_stream.h"

namespace store {

enum class ReadResult {
    Record,     // a record was read and is yielded
    Discarded,  // a deleted record was read and skipped; the stream is fine
    Failed,     // the stream's error state is set
};

// Whether reading discards the record: deleted, and of a kind whose deleted
// records are skipped (always, or while KeepDeleted is clear).
template <class Record>
bool IsDiscardedStatus(RecordStatus status) {
    if (status != RecordStatus::Deleted) return false;
    return Record::Deleted == DeletedRecords::AlwaysSkip ||
           (Record::Deleted == DeletedRecords::SkipUnlessKeepDeleted && !KeepDeleted());
}

template <class Record>
bool IsDiscardedWhenRead(const Record& record) {
    return IsDiscardedStatus<Record>(StatusOf(record));
}

// Reads the record at the stream's position. Its position is where it was
// read from, whatever a damaged file stores there.
template <class Record>
ReadResult ReadRecord(RecordStream& stream, Record& record) {
    std::uint32_t position = stream.Position();
    std::array<std::uint8_t, Record::Length> bytes{};
    if (!stream.Read(bytes.data(), 2)) return ReadResult::Failed;  // 0: type id
    std::uint16_t typeId = GetUint16(bytes, 0);
    if (!RecordRegistry::Instance().Find(typeId)) {
        stream.SetError(StreamError::UnknownType);
        return ReadResult::Failed;
    }
    if (typeId != Record::TypeId) {
        stream.SetError(StreamError::WrongType);
        return ReadResult::Failed;
    }
    if (!stream.Read(bytes.data() + 2, Record::Length - 2)) return ReadResult::Failed;
    record = Record::Decode(bytes);
    PositionOf(record) = std::int32_t(position);

    return IsDiscardedWhenRead(record) ? ReadResult::Discarded : ReadResult::Record;
}

// Whether `position` can hold a record of the kind in `file`: not negative,
// on a record boundary and with a whole record before the end.
template <class Record>
bool IsRecordPosition(RecordFile& file, std::int64_t position) {
    return position >= 0 && position % std::int64_t(Record::Length) == 0 &&
           position + std::int64_t(Record::Length) <= std::int64_t(file.Stream().Length());
}

// Reads the one record at `position`: nothing when the file is closed, the
// position cannot hold a record, the record there is damaged or it is
// deleted and discarded. The stream's error state is cleared before and after.
template <class Record>
std::optional<Record> ReadRecordAt(RecordFile& file, std::int64_t position) {
    if (!file.IsOpen()) return std::nullopt;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    if (!IsRecordPosition<Record>(file, position)) return std::nullopt;
    stream.Seek(std::uint32_t(position));
    Record record;
    ReadResult result = ReadRecord(stream, record);
    stream.ClearError();
    if (result != ReadResult::Record) return std::nullopt;
    return record;
}

// One pass over the whole file: `visit(record)` for every record yielded, in
// file order, until it returns false. Returns the number of records visited.
// A closed file yields nothing. `visit` may read or write the same file
// through other calls only if it puts the stream's position back.
template <class Record, class Visit>
std::size_t ForEachRecord(RecordFile& file, Visit visit) {
    if (!file.IsOpen()) return 0;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    stream.Seek(0);
    std::size_t visited = 0;
    for (;;) {
        Record record;
        ReadResult result = ReadRecord(stream, record);
        if (result == ReadResult::Failed) break;
        if (result == ReadResult::Discarded) continue;
        ++visited;
        if (!visit(record)) break;
    }
    stream.ClearError();
    return visited;
}

// The same pass for a caller that wants few of the records: the file is
// read in large pieces and `wanted(bytes)` sees each record's bytes (its
// type id already checked) before it is decoded; only the records it
// accepts are decoded, skipped when deleted as ReadRecord does, and given
// to `visit`. The records seen and the end of the pass are those of
// ForEachRecord. `visit` must not write to the file. Returns the number of
// records visited. The pass begins at `start`, a record's position (a
// search that stopped at a record reads on from there later).
namespace detail {

// The stream read from `start` in large pieces: `visit(bytes, position)` for
// every whole record of the kind's type id in turn (the bytes lie in the
// piece and may be changed there), until a record is cut short or of another
// type, or `visit` returns false; `pieceDone()` after each piece, before the
// next is read.
template <class Record, class Visit, class PieceDone>
void ForEachRecordInPieces(RecordStream& stream, std::uint32_t start, Visit visit, PieceDone pieceDone) {
    constexpr std::size_t RecordsPerPiece = 2048;
    std::vector<std::uint8_t> piece(RecordsPerPiece * Record::Length);
    std::uint32_t pieceStart = start;
    for (bool more = RecordRegistry::Instance().Find(Record::TypeId).has_value(); more;) {
        stream.Seek(pieceStart);
        const std::size_t filled = stream.ReadUpTo(piece.data(), piece.size());
        stream.ClearError();
        bool going = true;
        for (std::size_t at = 0; at < filled && going; at += Record::Length) {
            going = filled - at >= Record::Length && GetUint16(piece, at) == Record::TypeId &&
                    visit(Bytes(piece).subspan(at, Record::Length), pieceStart + std::uint32_t(at));
        }
        more = going && filled == piece.size();
        pieceDone();
        pieceStart += std::uint32_t(filled);
    }
}

}  // namespace detail

template <class Record, class Wanted, class Visit>
std::size_t ForEachWantedRecordFrom(RecordFile& file, std::uint32_t start, Wanted wanted, Visit visit) {
    if (!file.IsOpen()) return 0;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    std::size_t visited = 0;
    detail::ForEachRecordInPieces<Record>(
        stream, start,
        [&](ConstBytes bytes, std::uint32_t position) {
            if (!wanted(bytes)) return true;
            Record record = Record::Decode(bytes);
            PositionOf(record) = std::int32_t(position);
            if (IsDiscardedWhenRead(record)) return true;
            ++visited;
            return bool(visit(record));
        },
        [] {});
    stream.ClearError();
    return visited;
}

// The same pass over the whole file.
template <class Record, class Wanted, class Visit>
std::size_t ForEachWantedRecord(RecordFile& file, Wanted wanted, Visit visit) {
    return ForEachWantedRecordFrom<Record>(file, 0, wanted, visit);
}

// The records of the wanted-record pass from `start`, for a caller that
// decodes none of them: `visit(bytes, position)` for each whole record of
// the kind, deleted ones included, until it returns false.
template <class Record, class Visit>
void ForEachRecordBytesFrom(RecordFile& file, std::uint32_t start, Visit visit) {
    if (!file.IsOpen()) return;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    detail::ForEachRecordInPieces<Record>(
        stream, start, [&](ConstBytes bytes, std::uint32_t position) { return bool(visit(bytes, position)); },
        [] {});
    stream.ClearError();
}

// Every record the file yields, in file order.
template <class Record>
std::vector<Record> ReadAllRecords(RecordFile& file) {
    std::vector<Record> records;
    ForEachRecord<Record>(file, [&records](Record& record) {
        records.push_back(std::move(record));
        return true;
    });
    return records;
}

}  // namespace store
