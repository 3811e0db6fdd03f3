#pragma once
// BoxRecord: one box in DWBOX.DAT (type id 1200, 93 bytes).

#include "store/repository_head.h"

namespace store {

struct BoxRecord : RepositoryHead {
    static constexpr std::uint16_t TypeId = 1200;
    static constexpr std::size_t Length = 93;
    static constexpr DeletedRecords Deleted = DeletedRecords::SkipUnlessKeepDeleted;

    std::int32_t libraryId = 0;
    // Two 16-bit fields that nothing gives a value; kept as read.
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;

    BoxRecord() { level = std::uint8_t(Level::Box); }

    void Encode(Bytes bytes) const;
    static BoxRecord Decode(ConstBytes bytes);

    friend bool operator==(const BoxRecord&, const BoxRecord&) = default;
};

}  // namespace store
