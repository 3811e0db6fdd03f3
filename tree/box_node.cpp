#include "tree/box_node.h"

#include "store/bin_record.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/repository_writing.h"
#include "tree/bin_node.h"
#include "tree/children_list.h"
#include "tree/record_node_io.h"
#include "tree/repository_views.h"
#include "tree/wait_cursor.h"

namespace tree {

std::unique_ptr<BoxNode> BoxNode::Init(std::string_view name, std::string_view comment, std::uint8_t colour) {
    std::unique_ptr<BoxNode> node(new BoxNode);
    if (!node->InitNew(name, comment, colour)) return nullptr;
    return node;
}

std::unique_ptr<BoxNode> BoxNode::Load(const store::BoxRecord& record) {
    if (record.status == store::RecordStatus::Deleted && !store::KeepDeleted()) return nullptr;
    std::unique_ptr<BoxNode> node(new BoxNode);
    node->head_ = record;
    node->libraryId_ = record.libraryId;
    node->reserved1_ = record.reserved1;
    node->reserved2_ = record.reserved2;
    return node;
}

std::unique_ptr<BoxNode> BoxNode::Load(store::RecordStream& stream, store::ReadResult& result) {
    store::BoxRecord record;
    result = store::ReadRecord(stream, record);
    if (result != store::ReadResult::Record) return nullptr;
    return Load(record);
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
    WaitCursor wait;
    store::SetKeepDeleted(false);
    if (!children_) return false;
    std::size_t found = 0;
    store::ForEachRecord<store::BinRecord>(store::GetDataFile(store::DataFile::Bin),
                                           [this, &found](const store::BinRecord& record) {
                                               if (record.boxId != Identifier()) return true;
                                               ++found;
                                               std::unique_ptr<BinNode> bin = BinNode::Load(record);
                                               if (!bin || !bin->CreateChildList()) return true;
                                               bin->SetParent(this);
                                               children_->Insert(std::move(bin));
                                               return true;
                                           });
    GiveChildrenEntries();
    return found > 0;
}

void BoxNode::View(win::Window* caller) {
    if (ViewOpeners().box) ViewOpeners().box(*this, caller);
}

bool BoxNode::WriteBack() { return store::WriteRepositoryRecord(ToRecord()); }

}  // namespace tree
