#pragma once
// The memory the LZ service takes: counted against the limit that
// LZLimitMemory sets, so that tests can see the service run out.

#include <cstddef>

namespace lz {

// nullptr when the limit or the heap says no.
void* AllocateLzMemory(std::size_t bytes);
void FreeLzMemory(void* memory);

}  // namespace lz
