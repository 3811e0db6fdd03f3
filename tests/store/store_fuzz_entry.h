#pragma once
// The fuzz entry point of the store: arbitrary bytes as every data file, the
// disk-label queue and DW.INI, then every kind of read, search, placement
// and write. Whatever the bytes, it must neither crash nor hang.

#include <cstddef>
#include <cstdint>

#include "temporary_start_directory.h"

namespace store_test {

void ReadStoreFilesFrom(const TemporaryStartDirectory& start, const std::uint8_t* data, std::size_t size);

}  // namespace store_test
