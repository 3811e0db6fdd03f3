#pragma once
// The copy buffer of a job between LZStart and LZDone.

#include <cstddef>

namespace lz {

inline constexpr std::size_t CopyBufferSize = 32768;

// The job's buffer, or nullptr outside a job.
unsigned char* JobBuffer();

}  // namespace lz
