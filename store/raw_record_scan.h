#pragma once
// A fast pass over the raw bytes of a data file, one record length at a
// time, for the checks that must see every record of a big file at once
// (the damage check at start-up, the identifiers of every file). The
// file's stream is flushed first, so what it holds back is seen too.

#include <cstdint>
#include <functional>
#include <span>

#include "store/data_files.h"

namespace store {

// Calls `visit(position, bytes)` for every whole record-length slice of the
// file, in order; the bytes are whatever the file holds there (the type id is
// not checked). A trailing fragment shorter than a record is not visited;
// the file's length comes back in `length`. False when the file is closed or
// cannot be read.
bool ScanRecordSlices(DataFile file, std::uint32_t recordLength,
                      const std::function<void(std::uint32_t position, std::span<const std::uint8_t> bytes)>& visit,
                      std::uint32_t& length);

// The same pass handed over a run of whole slices at a time (`bytes` holds a
// whole number of records, the first at `position`), for a visit that costs
// less than a call per record.
bool ScanRecordRuns(DataFile file, std::uint32_t recordLength,
                    const std::function<void(std::uint32_t position, std::span<const std::uint8_t> bytes)>& visit,
                    std::uint32_t& length);

}  // namespace store
