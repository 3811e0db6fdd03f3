#pragma once
// A glance at a few fields of a record's bytes, without decoding the record:
// a pass over a large file (the searches) compares these first and decodes
// in full only the records it keeps. The offsets are those of the record
// layouts (repository_head.cpp, vol_record.cpp, file_record.cpp); the record's bytes are whole
// (Record::Length of them), as the store's passes hand them over. Inline,
// because a pass calls them once or twice for each of a million records.

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "store/byte_fields.h"
#include "store/file_record.h"
#include "store/record_codes.h"
#include "store/repository_head.h"
#include "store/vol_record.h"

namespace store::glance {

inline std::int32_t Int32At(ConstBytes record, std::size_t offset) {
    return std::int32_t(std::uint32_t(record[offset]) | std::uint32_t(record[offset + 1]) << 8 |
                        std::uint32_t(record[offset + 2]) << 16 | std::uint32_t(record[offset + 3]) << 24);
}

// The text of a field: the characters before the first zero, at most
// width - 1 of them. The view lies in `record`.
inline std::string_view TextAt(ConstBytes record, std::size_t offset, std::size_t width) {
    const auto* start = reinterpret_cast<const char*>(record.data() + offset);
    const void* zero = std::memchr(start, 0, width - 1);
    return {start, zero ? std::size_t(static_cast<const char*>(zero) - start) : width - 1};
}

// The 16 bytes from a field's start, for a look at a short field whole
// (search_text.h); the field's offset and 16 lie within its record.
template <std::size_t Offset>
std::span<const std::uint8_t, 16> SlotAt(ConstBytes record) {
    return record.subspan<Offset, 16>();
}

// The head every library, box, bin and disk record begins with.
inline std::int32_t RepositoryIdentifier(ConstBytes record) { return Int32At(record, 2); }
inline std::string_view RepositoryName(ConstBytes record) { return TextAt(record, 12, RepositoryHead::NameWidth); }
inline std::string_view RepositoryComment(ConstBytes record) {
    return TextAt(record, 33, RepositoryHead::CommentWidth);
}

// VolRecord (DWVOL.DAT).
inline RecordStatus DiskStatus(ConstBytes record) { return RecordStatus(record[7]); }
inline std::int32_t DiskFreeSpace(ConstBytes record) { return Int32At(record, 101); }
inline std::string_view DiskLabel(ConstBytes record) { return TextAt(record, 106, VolRecord::LabelWidth); }
inline std::span<const std::uint8_t, 16> DiskLabelSlot(ConstBytes record) { return SlotAt<106>(record); }

// FileRecord (DWFILES.DAT).
inline RecordStatus FileStatus(ConstBytes record) { return RecordStatus(record[22]); }
inline std::string_view FileName(ConstBytes record) { return TextAt(record, 91, FileRecord::NameWidth); }
inline std::span<const std::uint8_t, 16> FileNameSlot(ConstBytes record) { return SlotAt<91>(record); }
inline std::uint32_t FileDateTime(ConstBytes record) { return std::uint32_t(Int32At(record, 159)); }
inline std::int32_t FileDiskId(ConstBytes record) { return Int32At(record, 14); }
inline std::string_view FileDirectory(ConstBytes record) { return TextAt(record, 23, FileRecord::DirectoryWidth); }
inline std::int32_t FileSize(ConstBytes record) { return Int32At(record, 104); }
inline std::string_view FileComment(ConstBytes record) { return TextAt(record, 108, FileRecord::CommentWidth); }
inline std::uint8_t FileAttributes(ConstBytes record) { return record[163]; }

}  // namespace store::glance
