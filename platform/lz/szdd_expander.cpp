#include "platform/lz/szdd_expander.h"

#include <mspack.h>

#include <cstdarg>
#include <cstring>

#include "platform/lz/lz.h"
#include "platform/lz/lz_memory.h"

namespace lz {

namespace {

// Names under which the library asks for the two files.
constexpr const char* SourceName = "source";
constexpr const char* DestinationName = "destination";

struct HandleFile {
    mspack_file base;  // first, so the library's pointer is ours
    dos::FileHandle handle = 0;
    std::uint32_t start = 0;
    bool isSource = false;
    struct HandleSystem* system = nullptr;
};

struct HandleSystem {
    mspack_system base;  // first, so the library's pointer is ours
    HandleFile source;
    HandleFile destination;
    dos::DosError readError = dos::error::None;
    dos::DosError writeError = dos::error::None;
    std::uint32_t written = 0;
};

HandleSystem* SystemOf(mspack_system* system)
{
    return reinterpret_cast<HandleSystem*>(system);
}

HandleFile* FileOf(mspack_file* file)
{
    return reinterpret_cast<HandleFile*>(file);
}

mspack_file* OpenFile(mspack_system* self, const char* filename, int mode)
{
    HandleSystem* system = SystemOf(self);
    if (std::strcmp(filename, SourceName) == 0 && mode == MSPACK_SYS_OPEN_READ)
        return &system->source.base;
    if (std::strcmp(filename, DestinationName) == 0 && mode == MSPACK_SYS_OPEN_WRITE)
        return &system->destination.base;
    return nullptr;
}

void CloseFile(mspack_file*) {}

int ReadFile(mspack_file* file, void* buffer, int bytes)
{
    HandleFile* handleFile = FileOf(file);
    if (bytes < 0 || !handleFile->isSource)
        return -1;
    std::size_t done = 0;
    const dos::DosError error = dos::Read(handleFile->handle, buffer, static_cast<std::size_t>(bytes), done);
    if (error != dos::error::None) {
        handleFile->system->readError = error;
        return -1;
    }
    return static_cast<int>(done);
}

int WriteFile(mspack_file* file, void* buffer, int bytes)
{
    HandleFile* handleFile = FileOf(file);
    if (bytes < 0 || handleFile->isSource)
        return -1;
    if (bytes == 0)
        return 0;  // a DOS write of nothing would cut the file here
    std::size_t done = 0;
    const dos::DosError error = dos::Write(handleFile->handle, buffer, static_cast<std::size_t>(bytes), done);
    handleFile->system->written += static_cast<std::uint32_t>(done);
    if (error != dos::error::None || done != static_cast<std::size_t>(bytes)) {
        handleFile->system->writeError = error != dos::error::None ? error : dos::error::DiskFull;
        return -1;
    }
    return bytes;
}

int SeekFile(mspack_file* file, off_t offset, int mode)
{
    HandleFile* handleFile = FileOf(file);
    std::int64_t target = offset;
    dos::SeekOrigin origin = dos::SeekOrigin::Begin;
    if (mode == MSPACK_SYS_SEEK_START)
        target += handleFile->start;
    else if (mode == MSPACK_SYS_SEEK_CUR)
        origin = dos::SeekOrigin::Current;
    else if (mode == MSPACK_SYS_SEEK_END)
        origin = dos::SeekOrigin::End;
    else
        return -1;
    std::uint32_t position = 0;
    if (dos::Seek(handleFile->handle, target, origin, position) != dos::error::None || position < handleFile->start)
        return -1;
    return 0;
}

off_t TellFile(mspack_file* file)
{
    HandleFile* handleFile = FileOf(file);
    std::uint32_t position = 0;
    if (dos::Seek(handleFile->handle, 0, dos::SeekOrigin::Current, position) != dos::error::None)
        return -1;
    return static_cast<off_t>(position) - handleFile->start;
}

void Message(mspack_file*, const char*, ...) {}

void* Allocate(mspack_system*, size_t bytes)
{
    return AllocateLzMemory(bytes);
}

void Free(void* memory)
{
    FreeLzMemory(memory);
}

void Copy(void* source, void* destination, size_t bytes)
{
    std::memmove(destination, source, bytes);
}

}  // namespace

ExpandResult ExpandSzdd(dos::FileHandle source, std::uint32_t sourceStart, dos::FileHandle destination,
                        std::uint32_t expectedLength)
{
    HandleSystem system{};
    system.base.open = OpenFile;
    system.base.close = CloseFile;
    system.base.read = ReadFile;
    system.base.write = WriteFile;
    system.base.seek = SeekFile;
    system.base.tell = TellFile;
    system.base.message = Message;
    system.base.alloc = Allocate;
    system.base.free = Free;
    system.base.copy = Copy;
    system.base.null_ptr = nullptr;
    system.source.handle = source;
    system.source.start = sourceStart;
    system.source.isSource = true;
    system.source.system = &system;
    system.destination.handle = destination;
    system.destination.system = &system;

    ExpandResult result;
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(&system.base);
    if (decompressor == nullptr) {
        result.error = error::GlobalAlloc;
        return result;
    }
    const int status = decompressor->decompress(decompressor, SourceName, DestinationName);
    mspack_destroy_szdd_decompressor(decompressor);
    result.written = system.written;

    if (system.writeError != dos::error::None)
        result.error = system.writeError == dos::error::InvalidHandle ? error::BadOutHandle : error::Write;
    else if (system.readError != dos::error::None)
        result.error = system.readError == dos::error::InvalidHandle ? error::BadInHandle : error::Read;
    else if (status == MSPACK_ERR_NOMEMORY)
        result.error = error::GlobalAlloc;
    else if (status == MSPACK_ERR_WRITE)
        result.error = error::Write;
    else if (status != MSPACK_ERR_OK)
        result.error = error::Read;
    else if (system.written != expectedLength)
        result.error = error::Read;  // data cut short (or running on past its stated length)
    return result;
}

}  // namespace lz
