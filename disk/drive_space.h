#pragma once
// The capacity and free space of the disk in a drive, in bytes, as DOS
// computes them (clusters times bytes per cluster).

#include <cstdint>
#include <optional>

namespace disk {

struct DriveSpace {
    std::int32_t capacity = 0;
    std::int32_t freeSpace = 0;
};

// Nothing when the drive cannot tell (no disk, not formatted, no such drive).
std::optional<DriveSpace> ReadDriveSpace(char driveLetter);

}  // namespace disk
