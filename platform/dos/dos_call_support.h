#pragma once
// What every DOS call does first: normalise the path against the current
// drive and directory, and find the backend of the drive it names.

#include <memory>
#include <string_view>

#include "platform/dos/dos_path.h"
#include "platform/dos/drive_backend.h"

namespace dos {

DosError NormaliseForCall(std::string_view path, PathKind kind, DosPath& result);

// error::InvalidDrive when the letter names no drive.
DosError DriveForCall(char driveLetter, std::shared_ptr<DriveBackend>& drive);

// Both of the above.
DosError PrepareCall(std::string_view path, PathKind kind, DosPath& result, std::shared_ptr<DriveBackend>& drive);

}  // namespace dos
