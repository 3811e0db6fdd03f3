#pragma once
// BoxNode: one box (level 2), the record of DWBOX.DAT (type id 1200). It
// names its library by identifier; its children are the bins whose box
// identifier is its identifier.

#include <cstdint>
#include <memory>
#include <string_view>

#include "store/box_record.h"
#include "store/record_copy.h"
#include "store/record_reading.h"
#include "store/record_stream.h"
#include "tree/repository_node.h"

namespace tree {

class BoxNode final : public RepositoryNode {
public:
    static constexpr std::uint16_t TypeId = store::BoxRecord::TypeId;

    // A new box: nullptr when memory is low and the user declines, or
    // DWBOX.DAT has no place for it. The caller sets the library identifier
    // and the parent, and writes it.
    static std::unique_ptr<BoxNode> Init(std::string_view name, std::string_view comment, std::uint8_t colour);
    // The node of a record read from DWBOX.DAT (nullptr for a deleted one
    // unless KeepDeleted is set). Its children list is made by the library
    // that loads it.
    static std::unique_ptr<BoxNode> Load(const store::BoxRecord& record);
    static std::unique_ptr<BoxNode> Load(store::RecordStream& stream, store::ReadResult& result);
    bool Store(store::RecordStream& stream) const;
    store::BoxRecord ToRecord() const;

    ~BoxNode() override;
    bool LoadChildren() override;
    void View(win::Window* caller) override;
    bool WriteBack() override;
    void CatchUpWithFile() override;
    bool IsGone() const override { return copy_.IsGone(); }
    // The node's stored fields become the record's, read or written just now.
    void TakeRecord(const store::BoxRecord& record);

    std::int32_t OwnerId(store::Level level) const override;
    void SetOwnerId(store::Level level, std::int32_t identifier) override;
    std::int32_t LibraryId() const { return libraryId_; }

private:
    BoxNode() : RepositoryNode(store::Level::Box) {}

    std::int32_t libraryId_ = 0;
    std::uint16_t reserved1_ = 0;  // kept as read
    std::uint16_t reserved2_ = 0;
    store::RecordCopy<store::BoxRecord> copy_;
};

}  // namespace tree
