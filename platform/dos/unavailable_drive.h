#pragma once
// A removable drive that cannot be used: every call fails with one error.
// It stands for a drive whose entry points to nothing (no disk in the drive:
// error::DriveNotReady) or to something that is no medium at all, such as a
// pipe or a character device (error::UnknownMedia).

#include <memory>

#include "platform/dos/drive_backend.h"

namespace dos {

std::unique_ptr<DriveBackend> MakeUnavailableDrive(DosError error);

}  // namespace dos
