#pragma once
// One pass over a catalogue file, a record length at a time, for the
// exports: every slice whose type id is the file's own is handed over; a
// slice of another kind, random bytes, or a fragment at the end is damage,
// passed over, and the first damaged byte is kept to be reported as the
// program reports it at start-up. The file is read in large pieces, so a
// pass over a million records costs a few thousand reads.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "export/catalogue_source.h"

namespace exporting {

struct PassResult {
    std::optional<std::uint64_t> firstDamagedByte;
    std::string readError;  // not empty when a read failed; the pass ended there
};

using RecordVisit = std::function<void(std::uint32_t position, std::span<const std::uint8_t> bytes)>;

PassResult PassOverRecords(CatalogueSource& source, store::DataFile file, std::size_t recordLength,
                           std::uint16_t typeId, const RecordVisit& visit);

// Reads `count` whole records from `position` into `bytes` (resized); the
// records the file no longer holds whole are not read. Returns how many were.
std::size_t ReadRecordsAt(CatalogueSource& source, store::DataFile file, std::size_t recordLength,
                          std::uint32_t position, std::size_t count, std::vector<std::uint8_t>& bytes);

// Whether a slice is a record of the kind `typeId` (its first two bytes).
inline bool HoldsType(std::span<const std::uint8_t> bytes, std::uint16_t typeId) {
    return bytes.size() >= 2 && std::uint16_t(bytes[0] | bytes[1] << 8) == typeId;
}

}  // namespace exporting
