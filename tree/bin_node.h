#pragma once
// BinNode: one bin (level 3), the record of DWBIN.DAT (type id 1400). It
// names its library and box by identifier; its children are the disks whose
// bin identifier is its identifier.

#include <cstdint>
#include <memory>
#include <string_view>

#include "store/bin_record.h"
#include "store/record_copy.h"
#include "store/record_reading.h"
#include "store/record_stream.h"
#include "tree/repository_node.h"

namespace tree {

class BinNode final : public RepositoryNode {
public:
    static constexpr std::uint16_t TypeId = store::BinRecord::TypeId;

    // A new bin: nullptr when memory is low and the user declines, or
    // DWBIN.DAT has no place for it. The caller sets the library and box
    // identifiers and the parent, and writes it.
    static std::unique_ptr<BinNode> Init(std::string_view name, std::string_view comment, std::uint8_t colour);
    static std::unique_ptr<BinNode> Load(const store::BinRecord& record);
    static std::unique_ptr<BinNode> Load(store::RecordStream& stream, store::ReadResult& result);
    bool Store(store::RecordStream& stream) const;
    store::BinRecord ToRecord() const;

    ~BinNode() override;
    bool LoadChildren() override;
    void View(win::Window* caller) override;
    bool WriteBack() override;
    void CatchUpWithFile() override;
    bool IsGone() const override { return copy_.IsGone(); }
    // The node's stored fields become the record's, read or written just now.
    void TakeRecord(const store::BinRecord& record);

    std::int32_t OwnerId(store::Level level) const override;
    void SetOwnerId(store::Level level, std::int32_t identifier) override;
    std::int32_t LibraryId() const { return libraryId_; }
    std::int32_t BoxId() const { return boxId_; }

private:
    BinNode() : RepositoryNode(store::Level::Bin) {}

    std::int32_t libraryId_ = 0;
    std::int32_t boxId_ = 0;
    std::uint16_t spare_ = 0;  // 0 when made, kept as read
    store::RecordCopy<store::BinRecord> copy_;
};

}  // namespace tree
