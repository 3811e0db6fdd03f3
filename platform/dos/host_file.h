#pragma once
// An open file on a host drive: a host file descriptor with DOS manners.
// Sizes and positions are 32-bit as in DOS; a host file longer than
// MaxHostFileSize shows that size and cannot be written beyond it.
// A time stamp set on the file, the archive bit of a written file and the
// attributes of a newly created file take effect at Close; the descriptor
// itself is closed when the object goes.

#include <memory>
#include <string>

#include "platform/dos/drive_backend.h"

namespace dos {

// The largest size a host file shows: DOS programs keep sizes in signed
// 32-bit fields.
inline constexpr std::uint32_t MaxHostFileSize = 0x7FFFFFFF;

struct HostFileOptions {
    // Attributes to give the file at Close (after Create), or -1 to keep them.
    int attributesAtClose = -1;
};

// Takes over `descriptor`.
std::unique_ptr<BackendFile> MakeHostFile(int descriptor, HostFileOptions options);

}  // namespace dos
