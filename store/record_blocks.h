#pragma once
// A pass over a record file in blocks of whole records, read through the
// file's shared stream: every record is handed over as its bytes, so that a
// pass over a large file can glance at a few fields (record_glance.h) and
// decode only the records it keeps.
//
// The pass starts at a position and ends, as every pass of the store does,
// at the end of the file, at a record cut short, or at a record whose type
// id is not the kind's. Deleted records are handed over too: the caller
// tests their status. Afterwards the stream's error state is cleared.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/byte_fields.h"
#include "store/record_file.h"
#include "store/record_glance.h"

namespace store {

// One record of a pass: its bytes and where it lies.
struct RawRecord {
    ConstBytes bytes;
    std::uint32_t position = 0;
    // Where the record after it begins.
    std::uint32_t End() const { return position + std::uint32_t(bytes.size()); }
};

inline constexpr std::size_t RecordBlockBytes = 64 * 1024;

// `visit(raw)` for every record from `start` on, in file order, until it
// returns false. Returns the position where the pass stopped: behind the
// last record handed over (the end of the file when it ran through).
template <class Record, class Visit>
std::uint32_t ForEachRawRecord(RecordFile& file, std::uint32_t start, Visit visit) {
    constexpr std::size_t length = Record::Length;
    constexpr std::size_t perBlock = std::max<std::size_t>(1, RecordBlockBytes / length);
    std::uint32_t position = start;
    if (!file.IsOpen()) return position;
    RecordStream& stream = file.Stream();
    stream.ClearError();
    std::vector<std::uint8_t> block(perBlock * length);
    for (bool going = true; going;) {
        const std::uint32_t fileLength = stream.Length();
        const std::size_t whole = position < fileLength ? (fileLength - position) / length : 0;
        const std::size_t count = std::min(whole, perBlock);
        stream.Seek(position);
        if (count == 0 || !stream.Read(block.data(), count * length)) break;
        for (std::size_t index = 0; index < count; ++index) {
            const ConstBytes bytes(block.data() + index * length, length);
            if (glance::TypeId(bytes) != Record::TypeId || !visit(RawRecord{bytes, position})) {
                if (glance::TypeId(bytes) == Record::TypeId) position += std::uint32_t(length);
                going = false;
                break;
            }
            position += std::uint32_t(length);
        }
    }
    stream.ClearError();
    return position;
}

// The record of a raw record, as the store's reading yields it: its
// position is where it was read from.
template <class Record>
Record DecodeRaw(const RawRecord& raw) {
    Record record = Record::Decode(raw.bytes);
    record.position = std::int32_t(raw.position);
    return record;
}

}  // namespace store
