#pragma once
// Where an export reads the catalogue files from: their bytes at offsets,
// read-only. The command line reads the start directory's files on the host
// while the program may be running (command_line/host_catalogue.h); the
// program reads its own files through the DOS layer.

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/data_files.h"

namespace exporting {

class CatalogueSource {
public:
    virtual ~CatalogueSource() = default;
    // The file's length now; 0 for a file that is not there.
    virtual std::uint64_t Length(store::DataFile file) = 0;
    // Up to `count` bytes at `offset`, fewer only at the end of the file;
    // -1 when the read failed (`error` says why).
    virtual long long ReadAt(store::DataFile file, std::uint64_t offset, void* buffer, std::size_t count,
                             std::string& error) = 0;
};

}  // namespace exporting
