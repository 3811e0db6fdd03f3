#include "store/date_record.h"

namespace store {

void DateRecord::Encode(Bytes bytes, std::size_t offset) const {
    PutUint16(bytes, offset + 0, year);  // +0: year
    PutUint8(bytes, offset + 2, month);  // +2: month
    PutUint8(bytes, offset + 3, day);    // +3: day
}

DateRecord DateRecord::Decode(ConstBytes bytes, std::size_t offset) {
    DateRecord date;
    date.year = GetUint16(bytes, offset + 0);
    date.month = GetUint8(bytes, offset + 2);
    date.day = GetUint8(bytes, offset + 3);
    return date;
}

}  // namespace store
