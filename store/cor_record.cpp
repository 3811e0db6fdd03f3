#include "store/cor_record.h"

namespace store {

void CorRecord::Encode(Bytes bytes) const {
    PutUint16(bytes, 0, TypeId);                         // 0: type id
    PutInt32(bytes, 2, identifier);                      // 2: identifier
    PutInt32(bytes, 6, position);                        // 6: position
    PutUint8(bytes, 10, std::uint8_t(status));           // 10: status
    PutText(bytes, 11, SalutationWidth, salutation);     // 11: salutation
    PutText(bytes, 22, NameWidth, firstName);            // 22: first name
    PutText(bytes, 43, NameWidth, middleName);           // 43: middle name
    PutText(bytes, 64, NameWidth, lastName);             // 64: last name
    PutText(bytes, 85, NameWidth, title);                // 85: title
    PutText(bytes, 106, CompanyWidth, company);          // 106: company
    PutText(bytes, 147, AreaCodeWidth, areaCode);        // 147: telephone area code
    PutText(bytes, 151, TelephoneWidth, telephone);      // 151: telephone number
    PutText(bytes, 168, AddressWidth, address);          // 168: address (house number)
    PutText(bytes, 179, StreetWidth, street);            // 179: street
    PutText(bytes, 205, UnitWidth, unit);                // 205: unit
    PutText(bytes, 216, CityWidth, city);                // 216: city
    PutText(bytes, 242, CountryWidth, country);          // 242: country
    PutText(bytes, 283, StateWidth, state);              // 283: state
    PutText(bytes, 286, ZipWidth, zip);                  // 286: zip code
}

CorRecord CorRecord::Decode(ConstBytes bytes) {
    CorRecord record;
    record.identifier = GetInt32(bytes, 2);
    record.position = GetInt32(bytes, 6);
    record.status = RecordStatus(GetUint8(bytes, 10));
    record.salutation = GetText(bytes, 11, SalutationWidth);
    record.firstName = GetText(bytes, 22, NameWidth);
    record.middleName = GetText(bytes, 43, NameWidth);
    record.lastName = GetText(bytes, 64, NameWidth);
    record.title = GetText(bytes, 85, NameWidth);
    record.company = GetText(bytes, 106, CompanyWidth);
    record.areaCode = GetText(bytes, 147, AreaCodeWidth);
    record.telephone = GetText(bytes, 151, TelephoneWidth);
    record.address = GetText(bytes, 168, AddressWidth);
    record.street = GetText(bytes, 179, StreetWidth);
    record.unit = GetText(bytes, 205, UnitWidth);
    record.city = GetText(bytes, 216, CityWidth);
    record.country = GetText(bytes, 242, CountryWidth);
    record.state = GetText(bytes, 283, StateWidth);
    record.zip = GetText(bytes, 286, ZipWidth);
    return record;
}

}  // namespace store
