/*
 * Keeps found records of four levels as raw bytes and turns them into tree nodes on demand. Keep
 * fills an entry whose address serves as a line's item value; LineNode casts that value back, and
 * NodeOf picks the record and node types from the stored level.
 */
#include "search/found_repositories.h"

#include <algorithm>

#include "disk/disk_node.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/lib_record.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"
#include "tree/lib_node.h"

namespace search {
namespace {

std::size_t RecordLength(store::Level level) {
    switch (level) {
    case store::Level::Library: return store::LibRecord::Length;
    case store::Level::Box: return store::BoxRecord::Length;
    case store::Level::Bin: return store::BinRecord::Length;
    default: return store::VolRecord::Length;
    }
}

// Decodes only the first Record::Length bytes, because the array is sized for a disk's record and
// Keep fills no more than the level's own length. The position is kept beside the bytes, so it is
// set after decoding.
template <class Node, class Record>
std::unique_ptr<tree::RepositoryNode> MakeNode(const FoundRepositories::Repository& repository) {
    Record record = Record::Decode(store::ConstBytes(repository.bytes).first(Record::Length));
    record.position = repository.position;
    return Node::Load(record);
}

}  // namespace

// The level must be the record's true one: it decides how many bytes are copied here and how they
// are decoded later.
FoundRepositories::Repository* FoundRepositories::Keep(store::Level level, store::ConstBytes bytes,
                                                       std::int32_t position) {
    Repository& repository = repositories_.Add();
    repository.level = level;
    std::copy_n(bytes.begin(), RecordLength(level), repository.bytes.begin());
    repository.position = position;
    // A deleted record is only found while deleted records are kept, which
    // may no longer hold when its node is asked for: its node is made now.
    if (RepositoryStatus(bytes) == store::RecordStatus::Deleted) NodeOf(repository);
    return &repository;
}

tree::RepositoryNode* FoundRepositories::NodeOf(Repository& repository) {
    // The entry owns the node, so the pointer returned is good only until Clear. A node that could
    // not be made is tried again at the next call.
    if (repository.node) return repository.node.get();
    switch (repository.level) {
    case store::Level::Library: repository.node = MakeNode<tree::LibNode, store::LibRecord>(repository); break;
    case store::Level::Box: repository.node = MakeNode<tree::BoxNode, store::BoxRecord>(repository); break;
    case store::Level::Bin: repository.node = MakeNode<tree::BinNode, store::BinRecord>(repository); break;
    default: repository.node = MakeNode<disk::DiskNode, store::VolRecord>(repository); break;
    }
    return repository.node.get();
}

tree::RepositoryNode* FoundRepositories::LineNode(const win::ListBox& list, int index) {
    const win::ItemData data = list.GetItemData(index);
    if (data == win::ListError || data == 0) return nullptr;
    return NodeOf(*reinterpret_cast<Repository*>(data));
}

}  // namespace search
