#include "tree/bin_node.h"

#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/vol_record.h"
#include "tree/child_loading.h"
#include "tree/disk_leaf.h"
#include "tree/record_node_io.h"
#include "tree/repository_views.h"

namespace tree {

std::unique_ptr<BinNode> BinNode::Init(std::string_view name, std::string_view comment, std::uint8_t colour) {
    std::unique_ptr<BinNode> node(new BinNode);
    if (!node->InitNew(name, comment, colour)) return nullptr;
    return node;
}

std::unique_ptr<BinNode> BinNode::Load(const store::BinRecord& record) {
    if (record.status == store::RecordStatus::Deleted && !store::KeepDeleted()) return nullptr;
    std::unique_ptr<BinNode> node(new BinNode);
    node->TakeRecord(record);
    return node;
}

void BinNode::TakeRecord(const store::BinRecord& record) {
    head_ = record;
    libraryId_ = record.libraryId;
    boxId_ = record.boxId;
    spare_ = record.spare;
    copy_.Take(record);
}

std::unique_ptr<BinNode> BinNode::Load(store::RecordStream& stream, store::ReadResult& result) {
    return detail::LoadNode<BinNode, store::BinRecord>(stream, result);
}

bool BinNode::Store(store::RecordStream& stream) const { return detail::StoreRecord(stream, ToRecord()); }

store::BinRecord BinNode::ToRecord() const {
    store::BinRecord record;
    static_cast<store::RepositoryHead&>(record) = head_;
    record.libraryId = libraryId_;
    record.boxId = boxId_;
    record.spare = spare_;
    return record;
}

BinNode::~BinNode() { ReleaseNode(); }

std::int32_t BinNode::OwnerId(store::Level level) const {
    switch (level) {
    case store::Level::Library: return libraryId_;
    case store::Level::Box: return boxId_;
    default: return NoIdentifier;
    }
}

void BinNode::SetOwnerId(store::Level level, std::int32_t identifier) {
    if (level == store::Level::Library) libraryId_ = identifier;
    if (level == store::Level::Box) boxId_ = identifier;
}

bool BinNode::LoadChildren() {
    return LoadChildNodes<DiskLeaf>(store::GetDataFile(store::DataFile::Volume), &store::VolRecord::binId);
}

void BinNode::View(win::Window* caller) {
    if (ViewOpeners().bin) ViewOpeners().bin(*this, caller);
}

bool BinNode::WriteBack() { return detail::WriteCopy(*this, copy_); }

void BinNode::CatchUpWithFile() { detail::CatchUpCopy(*this, copy_); }

}  // namespace tree
