#include "store/lib_record.h"

namespace store {

void LibRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);  // 0: type id
    EncodeHead(bytes);            // 2-84: identifier ... colour
}

LibRecord LibRecord::Decode(ConstBytes bytes) {
    LibRecord record;
    record.DecodeHead(bytes);
    record.level = std::uint8_t(Level::Library);
    return record;
}

}  // namespace store
