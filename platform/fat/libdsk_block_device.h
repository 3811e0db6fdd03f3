#pragma once
// Sector access to the floppy image formats of the imaging tools (ImageDisk,
// TeleDisk, CopyQM, CPC DSK), read and written through libdsk.
//
// Opening reads the whole image into memory in logical sector order (side by
// side, as a raw dump holds it) and closes the file again, so the image is
// never held open. A sector the image does not hold, or holds as unreadable,
// answers Error when read, as a bad sector of a real floppy does. Writes
// change the copy in memory; Sync writes the whole image in its own format
// to a new file beside the old one (keeping its comment) and renames it over
// the old only once it is complete, so a crash leaves the old image or the
// new one, never half of either.

#include <memory>
#include <string>

#include "platform/fat/block_device.h"
#include "platform/fat/image_format.h"

namespace fat {

// The largest image taken into memory: well beyond any floppy.
inline constexpr std::uint64_t MaximumLibdskImageBytes = 16u * 1024u * 1024u;

// Opens the image at `hostPath`, of a format other than Raw. Writes are
// refused (WriteProtected) when `readOnly` is set, when the format is not
// written back (IsWritableImageFormat), when the image holds a sector that
// cannot be read or when the file's folder or the file cannot be written. NotReady when the file is missing; Error when libdsk
// cannot read it, its geometry is not one of a floppy or the file is far
// larger than any floppy's image.
DeviceStatus OpenLibdskBlockDevice(const std::string& hostPath, ImageFormat format, bool readOnly,
                                   std::unique_ptr<BlockDevice>& device);

}  // namespace fat
