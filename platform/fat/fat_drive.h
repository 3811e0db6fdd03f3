#pragma once
// A removable drive holding a FAT12 or FAT16 medium: an image file or a block
// device (/dev/fd0, a USB floppy) at a host path.
//
// The backend looks at the medium at every call: a missing target answers
// error::DriveNotReady, a medium without a valid boot sector error::UnknownMedia,
// a read-only image or device error::WriteProtected on writes, and a changed
// medium (other boot sector or other file) drops every cached sector.

#include <memory>
#include <string>

#include "platform/dos/drive_backend.h"

namespace fat {

// The image may be raw or in one of the imaging tools' formats (image_format.h).
std::unique_ptr<dos::DriveBackend> MakeFatDrive(std::string hostMediumPath);
// The same for a medium that must not change: every write is refused with
// error::WriteProtected and a raw image is never written.
std::unique_ptr<dos::DriveBackend> MakeReadOnlyFatDrive(std::string hostMediumPath);

}  // namespace fat
