#pragma once
// CorRecord: one correspondent in DWCOR.DAT (type id 2400, 297 bytes); the
// mail-label queue DWMLAB.DAT holds copies of the same record.

#include <string>

#include "store/byte_fields.h"
#include "store/record_codes.h"

namespace store {

struct CorRecord {
    static constexpr std::uint16_t TypeId = 2400;
    static constexpr std::size_t Length = 297;
    static constexpr DeletedRecords Deleted = DeletedRecords::AlwaysYield;

    // Widths of the text fields, terminator included.
    static constexpr std::size_t SalutationWidth = 11;
    static constexpr std::size_t NameWidth = 21;  // first, middle, last name and title
    static constexpr std::size_t CompanyWidth = 41;
    static constexpr std::size_t AreaCodeWidth = 4;
    static constexpr std::size_t TelephoneWidth = 17;
    static constexpr std::size_t AddressWidth = 11;
    static constexpr std::size_t StreetWidth = 26;
    static constexpr std::size_t UnitWidth = 11;
    static constexpr std::size_t CityWidth = 26;
    static constexpr std::size_t CountryWidth = 41;
    static constexpr std::size_t StateWidth = 3;
    static constexpr std::size_t ZipWidth = 11;

    std::int32_t identifier = 0;
    std::int32_t position = 0;
    RecordStatus status = RecordStatus::Active;
    std::string salutation;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::string title;
    std::string company;
    std::string areaCode;
    std::string telephone;
    std::string address;  // house number
    std::string street;
    std::string unit;
    std::string city;
    std::string country;
    std::string state;
    std::string zip;

    void Encode(Bytes bytes) const;
    static CorRecord Decode(ConstBytes bytes);

    friend bool operator==(const CorRecord&, const CorRecord&) = default;
};

}  // namespace store
