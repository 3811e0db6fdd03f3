#pragma once
// LibNode: one library (level 1), the record of DWLIB.DAT (type id 1000).
// Its children are the boxes whose library identifier is its identifier.

#include <memory>
#include <string_view>

#include "store/lib_record.h"
#include "store/record_copy.h"
#include "store/record_reading.h"
#include "store/record_stream.h"
#include "tree/repository_node.h"

namespace tree {

class LibNode final : public RepositoryNode {
public:
    static constexpr std::uint16_t TypeId = store::LibRecord::TypeId;

    // A new library: nullptr when memory is low and the user declines, or
    // DWLIB.DAT has no place for it. Its children list refuses equal names.
    // The caller writes it (WriteBack) and hands it to InsertLibrary.
    static std::unique_ptr<LibNode> Init(std::string_view name, std::string_view comment, std::uint8_t colour);
    // The node of a record read from DWLIB.DAT: level 1 whatever the record
    // says; an active library gets its children list at once (nullptr when
    // that fails); a deleted one is kept only while KeepDeleted is set.
    static std::unique_ptr<LibNode> Load(const store::LibRecord& record);
    // Reads the record at the stream's position; the node when one was yielded.
    static std::unique_ptr<LibNode> Load(store::RecordStream& stream, store::ReadResult& result);
    // Writes the record at the stream's position; false when the stream failed.
    bool Store(store::RecordStream& stream) const;
    store::LibRecord ToRecord() const;

    ~LibNode() override;
    bool LoadChildren() override;
    void View(win::Window* caller) override;
    bool WriteBack() override;
    void CatchUpWithFile() override;
    bool IsGone() const override { return copy_.IsGone(); }
    // The node's stored fields become the record's, read or written just now.
    void TakeRecord(const store::LibRecord& record);

private:
    LibNode() : RepositoryNode(store::Level::Library) {}

    store::RecordCopy<store::LibRecord> copy_;
};

}  // namespace tree
