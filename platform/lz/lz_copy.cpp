// Copying one open file into another, expanding SZDD sources.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/dos/dos.h"
#include "platform/lz/lz.h"
#include "platform/lz/lz_job.h"
#include "platform/lz/lz_memory.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_header.h"

namespace lz {

namespace {

bool IsOpen(dos::FileHandle handle)
{
    std::uint32_t length = 0;
    return dos::Length(handle, length) == dos::error::None;
}

int ReadError(dos::DosError error)
{
    return error == dos::error::InvalidHandle ? error::BadInHandle : error::Read;
}

int WriteError(dos::DosError error)
{
    return error == dos::error::InvalidHandle ? error::BadOutHandle : error::Write;
}

std::int32_t Saturated(std::uint64_t count)
{
    return count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

// Copies the bytes already read (`head`) and the rest of the source. The
// head goes out with the first buffer, so that a small file is one write.
std::int32_t CopyPlain(dos::FileHandle source, dos::FileHandle destination, const unsigned char* head,
                       std::size_t headSize, unsigned char* buffer, std::size_t bufferSize)
{
    std::uint64_t total = 0;
    std::size_t held = std::min(headSize, bufferSize);
    std::memcpy(buffer, head, held);
    bool first = true;
    for (;;) {
        std::size_t got = 0;
        if (dos::DosError error = dos::Read(source, buffer + held, bufferSize - held, got))
            return ReadError(error);
        got += held;
        held = 0;
        if (got == 0)
            break;
        std::size_t done = 0;
        if (dos::DosError error = dos::Write(destination, buffer, got, done))
            return WriteError(error);
        if (done != got)
            return error::Write;
        total += done;
        // A file longer than the buffer: the host copies the rest from file
        // to file where it can.
        if (std::exchange(first, false) && got == bufferSize) {
            std::uint64_t copied = 0;
            const dos::DosError quick = dos::CopyRest(source, destination, copied);
            total += copied;
            if (quick == dos::error::None)
                return Saturated(total);
            if (quick == dos::error::DiskFull)
                return error::Write;
            if (quick != dos::error::InvalidFunction)
                return ReadError(quick);
        }
    }
    return Saturated(total);
}

std::int32_t CopyOrExpand(LzHandle source, LzHandle destination)
{
    if (!IsOpen(source))
        return error::BadInHandle;
    if (!IsOpen(destination))
        return error::BadOutHandle;

    std::uint32_t start = 0;
    if (dos::DosError error = dos::Seek(source, 0, dos::SeekOrigin::Current, start))
        return ReadError(error);
    unsigned char head[SzddHeaderSize];
    std::size_t headSize = 0;
    if (dos::DosError error = dos::Read(source, head, sizeof head, headSize))
        return ReadError(error);

    // The copy keeps the source's date and time, as a copy on DOS does. Set
    // before the data, the stamp goes into the entry with the data's last
    // write and the Close has nothing more to write.
    dos::DosDateTime stamp;
    if (dos::GetFileDateTime(source, stamp) == dos::error::None)
        dos::SetFileDateTime(destination, stamp);

    std::int32_t result = 0;
    const SzddHeader header = ParseSzddHeader(head, headSize);
    if (header.kind == SzddKind::UnknownMethod)
        return error::UnknownAlgorithm;
    if (header.kind == SzddKind::Szdd) {
        std::uint32_t position = 0;
        if (dos::DosError error = dos::Seek(source, start, dos::SeekOrigin::Begin, position))
            return ReadError(error);
        const ExpandResult expanded = ExpandSzdd(source, start, destination, header.expandedLength);
        result = expanded.error != 0 ? expanded.error : Saturated(expanded.written);
    } else {
        unsigned char* buffer = JobBuffer();
        unsigned char* own = nullptr;
        if (buffer == nullptr) {
            own = static_cast<unsigned char*>(AllocateLzMemory(CopyBufferSize));
            if (own == nullptr)
                return error::GlobalAlloc;
            buffer = own;
        }
        result = CopyPlain(source, destination, head, headSize, buffer, CopyBufferSize);
        FreeLzMemory(own);
    }
    return result;
}

}  // namespace

std::int32_t LZCopy(LzHandle source, LzHandle destination)
{
    return CopyOrExpand(source, destination);
}

std::int32_t CopyLZFile(LzHandle source, LzHandle destination)
{
    return CopyOrExpand(source, destination);
}

}  // namespace lz
