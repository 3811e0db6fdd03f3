#pragma once
// The DOS volume label that identifies a catalogued floppy.

#include <cstddef>
#include <string>
#include <string_view>

namespace disk {

// A label holds at most 11 characters (eight and three, run together).
inline constexpr std::size_t MaxLabelLength = 11;

// The label text of a volume-label entry's search name: characters 1 to 8
// and 10 to 12, the period the search puts after the eighth character
// dropped ("ARCHIVE1.995" -> "ARCHIVE1995"); a name of eight characters or
// fewer comes out unchanged. Never longer than MaxLabelLength.
std::string LabelFromVolumeEntry(std::string_view searchName);

// The label of the floppy in a drive, read from its root: "" when it has
// none or cannot be read.
std::string ReadVolumeLabel(char driveLetter);

}  // namespace disk
