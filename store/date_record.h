#pragma once
// A calendar date as the mailing records store it (4 bytes).

#include <cstdint>

#include "store/byte_fields.h"

namespace store {

struct DateRecord {
    std::uint16_t year = 0;  // four digits, e.g. 1993
    std::uint8_t month = 0;  // 1-12
    std::uint8_t day = 0;    // 1-31

    // year * 10000 + month * 100 + day: two dates compare as these numbers.
    std::int32_t Serial() const { return std::int32_t(year) * 10000 + month * 100 + day; }

    static constexpr std::size_t Width = 4;
    void Encode(Bytes bytes, std::size_t offset) const;
    static DateRecord Decode(ConstBytes bytes, std::size_t offset);

    friend bool operator==(const DateRecord&, const DateRecord&) = default;
};

}  // namespace store
