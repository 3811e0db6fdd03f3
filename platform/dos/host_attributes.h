#pragma once
// DOS attributes of files on a host drive.
//
// Hidden, system and archive live in the extended attribute user.DOSATTRIB,
// as Samba keeps them: the attribute byte as hexadecimal text ("0x21"). The
// read-only bit is the host's own: a file whose owner may not write it is
// read-only, and setting or clearing the bit changes the write permissions.
// Where the file system keeps no user extended attributes, a file shows the
// archive bit alone (plus read-only) and hidden, system and a cleared archive
// bit are not kept. The directory bit comes from the file type.

#include <string>
#include <sys/stat.h>

#include "platform/dos/dos_types.h"

namespace dos {

inline constexpr const char* DosAttributeXattrName = "user.DOSATTRIB";

// The attributes of the host file `hostPath` whose stat() is `info`.
std::uint8_t ReadHostAttributes(const std::string& hostPath, const struct stat& info);

// Stores `attributes` (only the settable bits count) for `hostPath`.
// error::None also where hidden and system could not be kept.
DosError WriteHostAttributes(const std::string& hostPath, const struct stat& info, std::uint8_t attributes);

// The same for an open file, by its descriptor (it may have been renamed meanwhile).
std::uint8_t ReadOpenFileAttributes(int descriptor, const struct stat& info);
DosError WriteOpenFileAttributes(int descriptor, const struct stat& info, std::uint8_t attributes);

// Parses the stored text form ("0x20", with or without a trailing NUL or more
// data after it, as newer Samba writes); false when it is not that form.
bool ParseDosAttributeText(const char* text, std::size_t length, std::uint8_t& attributes);

}  // namespace dos
