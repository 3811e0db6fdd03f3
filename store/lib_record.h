#pragma once
// LibRecord: one library in DWLIB.DAT (type id 1000, 85 bytes).

#include "store/repository_head.h"

namespace store {

struct LibRecord : RepositoryHead {
    static constexpr std::uint16_t TypeId = 1000;
    static constexpr std::size_t Length = 85;
    static constexpr DeletedRecords Deleted = DeletedRecords::SkipUnlessKeepDeleted;

    LibRecord() { level = std::uint8_t(Level::Library); }

    // `bytes` holds exactly Length bytes.
    void Encode(Bytes bytes) const;
    // A library is a library whatever its level byte says.
    static LibRecord Decode(ConstBytes bytes);

    friend bool operator==(const LibRecord&, const LibRecord&) = default;
};

}  // namespace store
