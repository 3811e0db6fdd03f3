#pragma once
// Inside the tree: a node read from, and its record written at, a stream's
// position.

#include <array>
#include <cstdint>
#include <memory>

#include "store/record_reading.h"
#include "store/record_stream.h"

namespace tree::detail {

// The node of the next record of the stream; nullptr with the read's result
// when no record is there, or when the level's Load discards it.
template <class Node, class Record>
std::unique_ptr<Node> LoadNode(store::RecordStream& stream, store::ReadResult& result) {
    Record record;
    result = store::ReadRecord(stream, record);
    if (result != store::ReadResult::Record) return nullptr;
    return Node::Load(record);
}

template <class Record>
bool StoreRecord(store::RecordStream& stream, const Record& record) {
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    return stream.Write(bytes.data(), bytes.size());
}

}  // namespace tree::detail
