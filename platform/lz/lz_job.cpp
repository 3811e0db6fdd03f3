#include "platform/lz/lz_job.h"

#include "platform/lz/lz.h"
#include "platform/lz/lz_memory.h"

namespace lz {

namespace {

unsigned char* buffer = nullptr;

}  // namespace

unsigned char* JobBuffer()
{
    return buffer;
}

int LZStart()
{
    if (buffer == nullptr)
        buffer = static_cast<unsigned char*>(AllocateLzMemory(CopyBufferSize));
    return buffer != nullptr ? 1 : error::GlobalAlloc;
}

void LZDone()
{
    FreeLzMemory(buffer);
    buffer = nullptr;
}

}  // namespace lz
