#pragma once
// Expands SZDD data with libmspack, reading and writing through DOS file
// handles: the library sees the source from `sourceStart` on as a file of its
// own, and the destination from its current position on.

#include <cstdint>

#include "platform/dos/dos.h"

namespace lz {

struct ExpandResult {
    // 0 on success, else one of the service's error codes.
    int error = 0;
    std::uint32_t written = 0;
};

ExpandResult ExpandSzdd(dos::FileHandle source, std::uint32_t sourceStart, dos::FileHandle destination,
                        std::uint32_t expectedLength);

}  // namespace lz
