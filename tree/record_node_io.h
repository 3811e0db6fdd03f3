#pragma once
// Inside the tree: a node's record written at a stream's position, and the
// template rectangle of the children a node loads.

#include <array>
#include <cstdint>

#include "store/record_stream.h"

namespace tree::detail {

template <class Record>
bool StoreRecord(store::RecordStream& stream, const Record& record) {
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    return stream.Write(bytes.data(), bytes.size());
}

}  // namespace tree::detail
