#include "store/box_record.h"

namespace store {

void BoxRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);     // 0: type id
    EncodeHead(bytes);               // 2-84: identifier ... colour
    PutInt32(bytes, 85, libraryId);  // 85: identifier of the library
    PutUint16(bytes, 89, reserved1); // 89: reserved
    PutUint16(bytes, 91, reserved2); // 91: reserved
}

BoxRecord BoxRecord::Decode(ConstBytes bytes) {
    BoxRecord record;
    record.DecodeHead(bytes);
    record.libraryId = GetInt32(bytes, 85);
    record.reserved1 = GetUint16(bytes, 89);
    record.reserved2 = GetUint16(bytes, 91);
    return record;
}

}  // namespace store
