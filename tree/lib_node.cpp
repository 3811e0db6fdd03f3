#include "tree/lib_node.h"

#include "store/box_record.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "tree/box_node.h"
#include "tree/child_loading.h"
#include "tree/record_node_io.h"
#include "tree/repository_views.h"

namespace tree {

std::unique_ptr<LibNode> LibNode::Init(std::string_view name, std::string_view comment, std::uint8_t colour) {
    std::unique_ptr<LibNode> node(new LibNode);
    if (!node->InitNew(name, comment, colour)) return nullptr;
    return node;
}

std::unique_ptr<LibNode> LibNode::Load(const store::LibRecord& record) {
    std::unique_ptr<LibNode> node(new LibNode);
    node->TakeRecord(record);
    if (record.status == store::RecordStatus::Deleted) {
        if (!store::KeepDeleted()) return nullptr;
        return node;
    }
    if (!node->CreateChildList()) return nullptr;
    return node;
}

void LibNode::TakeRecord(const store::LibRecord& record) {
    head_ = record;
    head_.level = std::uint8_t(store::Level::Library);
    copy_.Take(record);
}

std::unique_ptr<LibNode> LibNode::Load(store::RecordStream& stream, store::ReadResult& result) {
    return detail::LoadNode<LibNode, store::LibRecord>(stream, result);
}

bool LibNode::Store(store::RecordStream& stream) const { return detail::StoreRecord(stream, ToRecord()); }

store::LibRecord LibNode::ToRecord() const {
    store::LibRecord record;
    static_cast<store::RepositoryHead&>(record) = head_;
    record.level = std::uint8_t(store::Level::Library);
    return record;
}

LibNode::~LibNode() { ReleaseNode(); }

bool LibNode::LoadChildren() {
    return LoadChildNodes<BoxNode>(store::GetDataFile(store::DataFile::Box), &store::BoxRecord::libraryId);
}

void LibNode::View(win::Window* caller) {
    if (ViewOpeners().library) ViewOpeners().library(*this, caller);
}

bool LibNode::WriteBack() { return detail::WriteCopy(*this, copy_); }

void LibNode::CatchUpWithFile() { detail::CatchUpCopy(*this, copy_); }

}  // namespace tree
