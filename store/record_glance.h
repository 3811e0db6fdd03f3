#pragma once
// A glance at a few fields of a record's bytes, without decoding the record:
// a pass over a large file (the searches) compares these first and decodes
// in full only the records it keeps. The offsets are those of the record
// layouts (vol_record.cpp, file_record.cpp).

#include <cstdint>
#include <string_view>

#include "store/byte_fields.h"
#include "store/record_codes.h"

namespace store::glance {

inline std::uint16_t TypeId(ConstBytes record) { return GetUint16(record, 0); }

// The text of a field: the characters before the first zero, at most
// width - 1 of them. The view lies in `record`.
std::string_view Text(ConstBytes record, std::size_t offset, std::size_t width);

// VolRecord (DWVOL.DAT).
std::int32_t DiskIdentifier(ConstBytes record);  // 2
RecordStatus DiskStatus(ConstBytes record);   // 7
std::string_view DiskLabel(ConstBytes record);  // 106, 11 characters
std::int32_t DiskFreeSpace(ConstBytes record);  // 101

// FileRecord (DWFILES.DAT).
RecordStatus FileStatus(ConstBytes record);    // 22
std::int32_t FileDiskId(ConstBytes record);     // 14
std::string_view FileName(ConstBytes record);   // 91, 12 characters
std::uint32_t FileDateTime(ConstBytes record);  // 159, date in the high word

}  // namespace store::glance
