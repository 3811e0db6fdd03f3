#pragma once

#include <cstdint>

namespace store {

// What the store knows of one data file. A file that holds only deleted
// correspondents counts as Empty.
enum class FileState : std::uint8_t {
    Closed = 0,
    HasRecords = 1,  // open, at least one record
    Empty = 2,       // open, no record
};

}  // namespace store
