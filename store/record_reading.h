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

    if (StatusOf(record) == RecordStatus::Deleted) {
        if (Record::Deleted == DeletedRecords::AlwaysSkip) return ReadResult::Discarded;
        if (Record::Deleted == DeletedRecords::SkipUnlessKeepDeleted && !KeepDeleted()) {
            return ReadResult::Discarded;
        }
    }
    return ReadResult::Record;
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
template <class Record, class Wanted, class Visit>
std::size_t ForEachWantedRecordFrom(RecordFile& file, std::uint32_t start, Wanted wanted, Visit visit) {
    if (!file.IsOpen()) return 0;
    constexpr std::size_t RecordsPerPiece = 2048;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    stream.Seek(start);
    const bool registered = RecordRegistry::Instance().Find(Record::TypeId).has_value();
    std::vector<std::uint8_t> piece(RecordsPerPiece * Record::Length);
    std::size_t visited = 0;
    std::uint32_t pieceStart = start;
    for (bool more = registered; more;) {
        const std::size_t filled = stream.ReadUpTo(piece.data(), piece.size());
        more = filled == piece.size();
        for (std::size_t at = 0; at < filled; at += Record::Length) {
            // A record cut short or of another type ends the pass.
            if (filled - at < Record::Length || GetUint16(piece, at) != Record::TypeId) {
                more = false;
                break;
            }
            const ConstBytes bytes = ConstBytes(piece).subspan(at, Record::Length);
            if (!wanted(bytes)) continue;
            Record record = Record::Decode(bytes);
            PositionOf(record) = std::int32_t(pieceStart + at);
            if (StatusOf(record) == RecordStatus::Deleted) {
                if (Record::Deleted == DeletedRecords::AlwaysSkip) continue;
                if (Record::Deleted == DeletedRecords::SkipUnlessKeepDeleted && !KeepDeleted()) continue;
            }
            ++visited;
            if (!visit(record)) {
                more = false;
                break;
            }
        }
        pieceStart += std::uint32_t(filled);
    }
    stream.ClearError();
    return visited;
}

// The same pass over the whole file.
template <class Record, class Wanted, class Visit>
std::size_t ForEachWantedRecord(RecordFile& file, Wanted wanted, Visit visit) {
    return ForEachWantedRecordFrom<Record>(file, 0, wanted, visit);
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
