#include "platform/lz/lz_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/lz/lz.h"

namespace lz {

namespace {

std::size_t limit = SIZE_MAX;
std::size_t taken = 0;

// Each block carries its size in front, so that freeing can give it back.
constexpr std::size_t HeaderSize = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                                    : sizeof(std::size_t);

}  // namespace

void LZLimitMemory(std::size_t bytes)
{
    limit = bytes;
}

void* AllocateLzMemory(std::size_t bytes)
{
    if (bytes > limit || taken > limit - bytes || bytes > SIZE_MAX - HeaderSize)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes + HeaderSize));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &bytes, sizeof bytes);
    taken += bytes;
    return block + HeaderSize;
}

void FreeLzMemory(void* memory)
{
    if (memory == nullptr)
        return;
    auto* block = static_cast<unsigned char*>(memory) - HeaderSize;
    std::size_t bytes = 0;
    std::memcpy(&bytes, block, sizeof bytes);
    taken -= bytes;
    std::free(block);
}

}  // namespace lz
