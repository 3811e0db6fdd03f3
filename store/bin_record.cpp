#include "store/bin_record.h"

namespace store {

void BinRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);     // 0: type id
    EncodeHead(bytes);               // 2-84: identifier ... colour
    PutInt32(bytes, 85, libraryId);  // 85: identifier of the library
    PutInt32(bytes, 89, boxId);      // 89: identifier of the box
    PutUint16(bytes, 93, spare);     // 93: spare 16-bit field
}

BinRecord BinRecord::Decode(ConstBytes bytes) {
    BinRecord record;
    record.DecodeHead(bytes);
    record.libraryId = GetInt32(bytes, 85);
    record.boxId = GetInt32(bytes, 89);
    record.spare = GetUint16(bytes, 93);
    return record;
}

}  // namespace store
