#pragma once
// Hand-made data files: records encoded one after the other.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/lib_record.h"
#include "store/box_record.h"
#include "store/record_codes.h"

namespace store_test {

template <class Record>
void Append(std::vector<std::uint8_t>& file, const Record& record) {
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    file.insert(file.end(), bytes.begin(), bytes.end());
}

template <class Record>
std::vector<std::uint8_t> FileOf(const std::vector<Record>& records) {
    std::vector<std::uint8_t> file;
    for (const Record& record : records) Append(file, record);
    return file;
}

// A library at the k-th place of DWLIB.DAT.
inline store::LibRecord Library(std::int32_t identifier, std::size_t place, std::string name,
                                store::RecordStatus status = store::RecordStatus::Active) {
    store::LibRecord record;
    record.identifier = identifier;
    record.position = std::int32_t(place * store::LibRecord::Length);
    record.name = std::move(name);
    record.status = status;
    return record;
}

inline store::BoxRecord Box(std::int32_t identifier, std::size_t place, std::int32_t libraryId, std::string name,
                            store::RecordStatus status = store::RecordStatus::Active) {
    store::BoxRecord record;
    record.identifier = identifier;
    record.position = std::int32_t(place * store::BoxRecord::Length);
    record.libraryId = libraryId;
    record.name = std::move(name);
    record.status = status;
    return record;
}

}  // namespace store_test
