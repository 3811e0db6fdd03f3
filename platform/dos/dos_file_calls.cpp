// Creating, opening, reading and writing files by handle.

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/dos_call_support.h"
#include "platform/dos/file_handle_table.h"
#include "platform/dos/host_errors.h"

namespace dos {

namespace {

DosError OpenThrough(std::string_view path, OpenMode mode, bool create, std::uint8_t attributes,
                     FileHandle& handle)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Name, target, drive))
        return error;
    if (target.IsRoot())
        return create ? error::AccessDenied : error::FileNotFound;
    FileHandleTable& table = TheFileHandleTable();
    // Checked first, so that a Create that could get no handle truncates nothing.
    if (table.IsFull())
        return error::TooManyOpenFiles;
    OpenFile open;
    open.drive = drive;
    open.mode = mode;
    const DosError error = create ? drive->Create(target.path, attributes, open.file)
                                  : drive->Open(target.path, mode, open.file);
    if (error != error::None)
        return error;
    if (!open.file)
        return error::GeneralFailure;
    return table.Add(std::move(open), handle);
}

}  // namespace

DosError Create(std::string_view path, std::uint8_t attributes, FileHandle& handle)
{
    return OpenThrough(path, OpenMode::ReadWrite, true, attributes, handle);
}

DosError Open(std::string_view path, OpenMode mode, FileHandle& handle)
{
    return OpenThrough(path, mode, false, 0, handle);
}

DosError Read(FileHandle handle, void* buffer, std::size_t count, std::size_t& done)
{
    done = 0;
    OpenFile* open = TheFileHandleTable().Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    if (open->mode == OpenMode::Write)
        return error::AccessDenied;
    return open->file->Read(buffer, count, done);
}

DosError Write(FileHandle handle, const void* buffer, std::size_t count, std::size_t& done)
{
    done = 0;
    OpenFile* open = TheFileHandleTable().Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    if (open->mode == OpenMode::Read)
        return error::AccessDenied;
    return open->file->Write(buffer, count, done);
}

DosError CopyRest(FileHandle source, FileHandle destination, std::uint64_t& done)
{
    done = 0;
    FileHandleTable& table = TheFileHandleTable();
    OpenFile* from = table.Find(source);
    OpenFile* to = table.Find(destination);
    if (from == nullptr || to == nullptr)
        return error::InvalidHandle;
    if (from->mode == OpenMode::Write || to->mode == OpenMode::Read)
        return error::AccessDenied;
    return from->file->CopyRestTo(*to->file, done);
}

DosError Seek(FileHandle handle, std::int64_t offset, SeekOrigin origin, std::uint32_t& position)
{
    OpenFile* open = TheFileHandleTable().Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    return open->file->Seek(offset, origin, position);
}

DosError Length(FileHandle handle, std::uint32_t& length)
{
    OpenFile* open = TheFileHandleTable().Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    return open->file->Length(length);
}

DosError GetFileDateTime(FileHandle handle, DosDateTime& stamp)
{
    OpenFile* open = TheFileHandleTable().Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    return open->file->GetDateTime(stamp);
}

DosError SetFileDateTime(FileHandle handle, DosDateTime stamp)
{
    OpenFile* open = TheFileHandleTable().Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    return open->file->SetDateTime(stamp);
}

DosError Close(FileHandle handle)
{
    return TheFileHandleTable().Close(handle);
}

DosError Commit(FileHandle handle)
{
    OpenFile* open = TheFileHandleTable().Find(handle);
    if (open == nullptr)
        return error::InvalidHandle;
    return open->file->Commit();
}

DosError CommitDirectory(std::string_view path)
{
    const std::string host = HostPathOf(path);
    if (host.empty())
        return error::None;
    const int descriptor = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return DosErrorFromErrno(errno);
    int result = 0;
    while ((result = fsync(descriptor)) != 0 && errno == EINTR) {
    }
    const DosError error = result == 0 ? error::None : DosErrorFromErrno(errno);
    close(descriptor);
    return error;
}

}  // namespace dos
