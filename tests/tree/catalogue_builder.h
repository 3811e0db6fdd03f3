#pragma once
// Writes catalogue records straight through the store, the way the New
// dialogs and the disk scan leave them: a library, its boxes, bins, disks
// and file records, each at the place the store gives a new record.

#include <cstdint>
#include <string>

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/vol_record.h"

namespace tree_test {

class CatalogueBuilder {
public:
    store::LibRecord AddLibrary(const std::string& name, std::uint8_t colour = 0);
    store::BoxRecord AddBox(const store::LibRecord& library, const std::string& name, std::uint8_t colour = 0);
    store::BinRecord AddBin(const store::BoxRecord& box, const std::string& name, std::uint8_t colour = 0);
    store::VolRecord AddDisk(const store::BinRecord& bin, const std::string& name, std::uint8_t colour = 0,
                             std::uint8_t sizeCode = 3, store::RecordStatus status = store::RecordStatus::Active,
                             std::int32_t ticklerPosition = -1);
    store::FileRecord AddFile(const store::VolRecord& disk, const std::string& directory, const std::string& name);
    // A tickler record (made before its mailed disk); its position.
    std::int32_t AddTickler();
};

}  // namespace tree_test
