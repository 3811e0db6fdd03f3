#pragma once
// The kinds of floppy image file a drive can hold, told apart by their
// first bytes: a raw sector dump has no header of its own, each imaging
// tool's format begins with its signature.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fat {

enum class ImageFormat {
    Raw,               // sectors one after the other (.img, .ima, a device)
    ImageDisk,         // "IMD " (.imd)
    TeleDisk,          // "TD" or, with advanced compression, "td" (.td0)
    CopyQm,            // "CQ" 0x14 (.cqm)
    CpcDsk,            // "MV - CPC" (.dsk)
    ExtendedCpcDsk,    // "EXTENDED CPC DSK" (.dsk)
};

// Enough of a file's beginning to tell every format.
inline constexpr std::size_t ImageSignatureBytes = 16;

// The format whose signature `header` (the first `length` bytes of a file)
// begins with; Raw for any other.
ImageFormat ImageFormatOfHeader(const std::uint8_t* header, std::size_t length);

// The format of the file at `hostPath`: Raw also for a device or a file
// that cannot be read (opening it as a raw image gives the real error).
ImageFormat ImageFormatOfFile(const std::string& hostPath);

// libdsk's name of the driver for a format ("imd"); nullptr for Raw.
const char* LibdskDriverName(ImageFormat format);

// Whether the FAT driver may write to an image of this format. Raw images
// and the formats libdsk writes back whole (ImageDisk, both CPC DSK
// formats) may; TeleDisk and CopyQM dumps are read only, because rewriting
// them would replace the capture's own compression and notes.
bool IsWritableImageFormat(ImageFormat format);

}  // namespace fat
