#pragma once
// Reading the boot parameters of a floppy: the BIOS parameter block of the
// boot sector, or, for a disk formatted by DOS 1.x (which wrote none), the
// standard layout named by the media descriptor byte at the start of the FAT.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/fat/volume_geometry.h"

namespace fat {

inline constexpr std::size_t BootSectorBytes = 512;

// The parameter block of a boot sector (the first 512 bytes of sector 0),
// read field by field. Nothing is checked here; LayOutVolume checks.
BootParameters ReadBootParameters(std::span<const std::uint8_t, BootSectorBytes> bootSector);

// The layout of a DOS 1.x single- or double-sided 5.25" disk, recognised by
// the first three bytes of its FAT (media byte FE, FC, FF or FD, then FF FF)
// on a medium of at least that format's size; nothing otherwise.
std::optional<BootParameters> EarlyDosParameters(std::span<const std::uint8_t, 3> fatStart,
                                                 std::uint64_t mediumBytes);

}  // namespace fat
