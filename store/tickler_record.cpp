#include "store/tickler_record.h"

namespace store {

void TicklerRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);                 // 0: type id
    PutUint8(bytes, 2, std::uint8_t(status));    // 2: status
    PutInt32(bytes, 3, position);                // 3: position
    PutInt32(bytes, 7, diskPosition);            // 7: VolRecord position
    PutInt32(bytes, 11, correspondentPosition);  // 11: CorRecord position
    mailingDate.Encode(bytes, 15);               // 15: mailing date
    tickleDate.Encode(bytes, 19);                // 19: tickle date
    PutText(bytes, 23, NoteWidth, note);         // 23: note
}

TicklerRecord TicklerRecord::Decode(ConstBytes bytes) {
    TicklerRecord record;
    record.status = RecordStatus(GetUint8(bytes, 2));
    record.position = GetInt32(bytes, 3);
    record.diskPosition = GetInt32(bytes, 7);
    record.correspondentPosition = GetInt32(bytes, 11);
    record.mailingDate = DateRecord::Decode(bytes, 15);
    record.tickleDate = DateRecord::Decode(bytes, 19);
    record.note = GetText(bytes, 23, NoteWidth);
    return record;
}

}  // namespace store
