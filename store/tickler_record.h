#pragma once
// TicklerRecord: the reminder of one mailing in DWTICKLE.DAT
// (type id 2500, 64 bytes). It has no identifier of its own.

#include <string>

#include "store/byte_fields.h"
#include "store/date_record.h"
#include "store/record_codes.h"

namespace store {

struct TicklerRecord {
    static constexpr std::uint16_t TypeId = 2500;
    static constexpr std::size_t Length = 64;
    static constexpr DeletedRecords Deleted = DeletedRecords::AlwaysYield;
    static constexpr std::size_t NoteWidth = 41;  // at most 40 characters

    RecordStatus status = RecordStatus::Active;
    std::int32_t position = 0;
    std::int32_t diskPosition = 0;           // the mailed disk's VolRecord in DWVOL.DAT
    std::int32_t correspondentPosition = 0;  // the CorRecord in DWCOR.DAT
    DateRecord mailingDate;
    DateRecord tickleDate;  // the reminder is shown from this day on
    std::string note;

    void Encode(Bytes bytes) const;
    static TicklerRecord Decode(ConstBytes bytes);

    friend bool operator==(const TicklerRecord&, const TicklerRecord&) = default;
};

}  // namespace store
