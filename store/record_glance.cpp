#include "store/record_glance.h"

#include <cstring>

#include "store/file_record.h"
#include "store/vol_record.h"

namespace store::glance {

std::string_view Text(ConstBytes record, std::size_t offset, std::size_t width) {
    if (width == 0 || offset + width > record.size()) return {};
    const auto* start = reinterpret_cast<const char*>(record.data() + offset);
    const void* zero = std::memchr(start, 0, width - 1);
    return {start, zero ? std::size_t(static_cast<const char*>(zero) - start) : width - 1};
}

std::int32_t DiskIdentifier(ConstBytes record) { return GetInt32(record, 2); }
RecordStatus DiskStatus(ConstBytes record) { return RecordStatus(GetUint8(record, 7)); }
std::string_view DiskLabel(ConstBytes record) { return Text(record, 106, VolRecord::LabelWidth); }
std::int32_t DiskFreeSpace(ConstBytes record) { return GetInt32(record, 101); }

RecordStatus FileStatus(ConstBytes record) { return RecordStatus(GetUint8(record, 22)); }
std::int32_t FileDiskId(ConstBytes record) { return GetInt32(record, 14); }
std::string_view FileName(ConstBytes record) { return Text(record, 91, FileRecord::NameWidth); }
std::uint32_t FileDateTime(ConstBytes record) { return GetUint32(record, 159); }

}  // namespace store::glance
