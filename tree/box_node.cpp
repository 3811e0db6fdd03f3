#include "tree/box_node.h"

#include "store/bin_record.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "tree/bin_node.h"
#include "tree/child_loading.h"
#include "tree/record_node_io.h"
#include "tree/repository_views.h"

namespace tree {

std::unique_ptr<BoxNode> BoxNode::Init(std::string_view name, std::string_view comment, std::uint8_t colour) {
    std::unique_ptr<BoxNode> node(new BoxNode);
    if (!node->InitNew(name, comment, colour)) return nullptr;
    return node;
}

std::unique_ptr<BoxNode> BoxNode::Load(const store::BoxRecord& record) {
    if (record.status == store::RecordStatus::Deleted && !store::KeepDeleted()) return nullptr;
    std::unique_ptr<BoxNode> node(new BoxNode);
    node->TakeRecord(record);
    return node;
}

void BoxNode::TakeRecord(const store::BoxRecord& record) {
    head_ = record;
    libraryId_ = record.libraryId;
    reserved1_ = record.reserved1;
    reserved2_ = record.reserved2;
    copy_.Take(record);
}

std::unique_ptr<BoxNode> BoxNode::Load(store::RecordStream& stream, store::ReadResult& result) {
    return detail::LoadNode<BoxNode, store::BoxRecord>(stream, result);
}

bool BoxNode::Store(store::RecordStream& stream) const { return detail::StoreRecord(stream, ToRecord()); }

store::BoxRecord BoxNode::ToRecord() const {
    store::BoxRecord record;
    static_cast<store::RepositoryHead&>(record) = head_;
    record.libraryId = libraryId_;
    record.reserved1 = reserved1_;
    record.reserved2 = reserved2_;
    return record;
}

BoxNode::~BoxNode() { ReleaseNode(); }

std::int32_t BoxNode::OwnerId(store::Level level) const {
    return level == store::Level::Library ? libraryId_ : NoIdentifier;
}

void BoxNode::SetOwnerId(store::Level level, std::int32_t identifier) {
    if (level == store::Level::Library) libraryId_ = identifier;
}

bool BoxNode::LoadChildren() {
    return LoadChildNodes<BinNode>(store::GetDataFile(store::DataFile::Bin), &store::BinRecord::boxId);
}

void BoxNode::View(win::Window* caller) {
    if (ViewOpeners().box) ViewOpeners().box(*this, caller);
}

bool BoxNode::WriteBack() { return detail::WriteCopy(*this, copy_); }

void BoxNode::CatchUpWithFile() { detail::CatchUpCopy(*this, copy_); }

}  // namespace tree
