#pragma once
// Finding one repository record by its identifier: a pass over the level's
// file from the start for the first active record with that identifier
// (deleted records are skipped like in every read). The file is opened when
// it is closed; its error state is cleared afterwards.

#include <cstdint>
#include <optional>

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/lib_record.h"
#include "store/vol_record.h"

namespace store {

enum class WhenNotFound {
    Report,  // show the level's message with caption "Error", a beep and the exclamation icon
    Quiet,   // the caller shows its own message, or none
};

// 104 "Library Not Found"
std::optional<LibRecord> FindLibrary(std::int32_t identifier, WhenNotFound whenNotFound = WhenNotFound::Report);
// 101 "Unable to find the requested Box."
std::optional<BoxRecord> FindBox(std::int32_t identifier, WhenNotFound whenNotFound = WhenNotFound::Report);
// 106 "Bin Not Found"
std::optional<BinRecord> FindBin(std::int32_t identifier, WhenNotFound whenNotFound = WhenNotFound::Report);
// 872 "Can't find the disk indicated."
std::optional<VolRecord> FindDisk(std::int32_t identifier, WhenNotFound whenNotFound = WhenNotFound::Report);

}  // namespace store
