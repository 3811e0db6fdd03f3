#pragma once
// BinRecord: one bin in DWBIN.DAT (type id 1400, 95 bytes).

#include "store/repository_head.h"

namespace store {

struct BinRecord : RepositoryHead {
    static constexpr std::uint16_t TypeId = 1400;
    static constexpr std::size_t Length = 95;
    static constexpr DeletedRecords Deleted = DeletedRecords::SkipUnlessKeepDeleted;

    std::int32_t libraryId = 0;
    std::int32_t boxId = 0;
    // 0 when the bin is made and never changed; kept as read.
    std::uint16_t spare = 0;

    BinRecord() { level = std::uint8_t(Level::Bin); }

    void Encode(Bytes bytes) const;
    static BinRecord Decode(ConstBytes bytes);

    friend bool operator==(const BinRecord&, const BinRecord&) = default;
};

}  // namespace store
