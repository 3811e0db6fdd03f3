#pragma once
// Uniform access to the position and status of every record kind, for the
// generic readers and writers.

#include <cstdint>

#include "store/disk_label_record.h"
#include "store/record_codes.h"

namespace store {

template <class Record>
std::int32_t& PositionOf(Record& record) { return record.position; }
template <class Record>
std::int32_t PositionOf(const Record& record) { return record.position; }
inline std::int32_t& PositionOf(DiskLabelRecord& entry) { return entry.disk.position; }
inline std::int32_t PositionOf(const DiskLabelRecord& entry) { return entry.disk.position; }

template <class Record>
RecordStatus StatusOf(const Record& record) { return record.status; }
inline RecordStatus StatusOf(const DiskLabelRecord& entry) { return entry.disk.status; }

// The kinds that carry an identifier of their own.
template <class Record>
concept Identified = requires(Record record) { record.identifier; };

}  // namespace store
