#pragma once
// Freshly formatted images of any layout, built byte by byte, for layouts
// mkfs.fat will not make on request (an exact cluster count, an old DOS 1.x
// disk without parameter block).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fat/volume_geometry.h"

namespace dw::test {

// Boot sector with the parameters (and the extended block naming the FAT
// type), FAT copies holding only the media entries, an empty root and a
// zeroed data area.
std::vector<std::uint8_t> BareImageBytes(const fat::BootParameters& parameters);

// The parameters of a 512-byte-sector volume with exactly `clusters`
// clusters of one sector, a 512-entry root and the smallest FAT that fits.
fat::BootParameters ParametersForClusterCount(std::uint32_t clusters);

}  // namespace dw::test
