#pragma once
// Inside the tree: a node read from, and its record written at, a stream's
// position; a node's WriteBack through its record copy.

#include <array>
#include <cstdint>
#include <memory>

#include "store/record_copy.h"
#include "store/record_reading.h"
#include "store/record_stream.h"
#include "store/repository_writing.h"
#include "tree/record_copies.h"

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

// WriteBack of every level: the node's changes are written by the rule of
// record_copy.h (a failure shows 96-99), the node takes the record as
// written, and so does the repository tree's own node of the record when the
// writer is another copy. False when nothing was written.
template <class Node, class Record>
bool WriteCopy(Node& node, store::RecordCopy<Record>& copy) {
    Record record = node.ToRecord();
    const store::CopyWrite result =
        copy.Write(record, [](const Record& written) { return store::WriteRepositoryRecord(written); });
    if (result != store::CopyWrite::Written) return false;
    node.TakeRecord(record);
    RepositoryNode* twin = TreeNodeOf(node);
    if (twin && twin != &node && !twin->IsDirty()) static_cast<Node*>(twin)->TakeRecord(record);
    return true;
}

// CatchUpWithFile of every level: the node takes the caught-up record, the
// copy keeps the file's as its base.
template <class Node, class Record>
void CatchUpCopy(Node& node, store::RecordCopy<Record>& copy) {
    Record record = node.ToRecord();
    copy.CatchUp(record);
    store::RecordCopy<Record> caughtUp = copy;
    node.TakeRecord(record);
    copy = caughtUp;
}

}  // namespace tree::detail
