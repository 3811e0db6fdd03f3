#include "platform/dos/host_drive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/dos/device_names.h"
#include "platform/dos/host_attributes.h"
#include "platform/dos/host_directory_reader.h"
#include "platform/dos/host_errors.h"
#include "platform/dos/host_file.h"
#include "platform/dos/host_open_files.h"
#include "platform/dos/host_path_resolver.h"
#include "platform/dos/host_search.h"
#include "platform/dos/short_name.h"

namespace dos {

namespace {

// The stat of an entry DOS shows, a regular file or a directory, seen from
// its parent (no link followed where links are refused).
DosError StatShown(const HostPlace& place, struct stat& info)
{
    const std::string name = place.HostName();
    if (fstatat(place.parent.Descriptor(), name.c_str(), &info, place.parent.StatFlags(name)) != 0)
        return errno == ENOENT ? error::FileNotFound : DosErrorFromErrno(errno);
    if ((!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) || place.parent.IsSwappedZone(name, info))
        return error::FileNotFound;
    return error::None;
}

// The place of an entry DOS shows, with its stat.
DosError ResolveShown(const std::string& hostRoot, std::string_view path, HostPlace& place, struct stat& info)
{
    if (DosError error = ResolveExistingPlace(hostRoot, path, place))
        return error;
    return StatShown(place, info);
}

// Opens an entry DOS shows relative to its parent: never blocking on a FIFO
// that took its place, and no link followed where links are refused. The
// stat must still be that of a regular file or directory.
int OpenShown(const HostPlace& place, int flags, struct stat& info)
{
    const std::string name = place.HostName();
    const int descriptor = openat(place.parent.Descriptor(), name.c_str(),
                                  flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | place.parent.OpenFlags(name));
    if (descriptor < 0)
        return -1;
    if (fstat(descriptor, &info) != 0 || (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) ||
        place.parent.IsSwappedZone(name, info)) {
        close(descriptor);
        errno = ENOENT;
        return -1;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

// A new entry is made under the host spelling of its DOS name. A DOS name
// that the directory would show only under an alias (a blank inside it, the
// DEL character, a device name) could never be found again, so it is not made.
DosError CheckNewName(const HostPlace& place)
{
    if (!IsValidShortName(place.dosName))
        return error::PathNotFound;
    return IsDeviceName(place.dosName) ? error::AccessDenied : error::None;
}

bool IsReadOnly(int descriptor, const struct stat& info)
{
    return (ReadOpenFileAttributes(descriptor, info) & attribute::ReadOnly) != 0;
}

std::string ParentOf(std::string_view drivePath)
{
    const std::size_t slash = drivePath.rfind('\\');
    if (slash == std::string_view::npos || slash == 0)
        return "\\";
    return std::string(drivePath.substr(0, slash));
}

bool IsRootPath(std::string_view drivePath)
{
    return SplitDrivePath(drivePath).empty();
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr)
        return std::string();
    return buffer;
}

}  // namespace

HostDrive::HostDrive(std::string hostRoot) : hostRoot_(std::move(hostRoot)) {}

bool HostDrive::DrivePathOfHostPath(const std::string& hostPath, std::string& drivePath) const
{
    const std::string root = RealPath(hostRoot_);
    const std::string target = ShownHostPath(hostPath);
    if (root.empty() || target.empty())
        return false;
    std::string rest;
    if (root == "/") {
        rest = target.substr(1);
    } else if (target == root) {
        rest.clear();
    } else if (target.size() > root.size() && target.compare(0, root.size(), root) == 0 &&
               target[root.size()] == '/') {
        rest = target.substr(root.size() + 1);
    } else {
        return false;
    }
    drivePath.clear();
    std::string hostDirectory = root;
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string::npos)
            end = rest.size();
        const std::string component = rest.substr(start, end - start);
        DosError error = error::None;
        auto table = ReadHostDirectory(hostDirectory, error);
        if (!table)
            return false;
        const auto* entry = table->FindByHostName(component);
        if (entry == nullptr)
            return false;
        drivePath.push_back('\\');
        drivePath.append(entry->dosName);
        hostDirectory = JoinHostPath(hostDirectory, component);
        start = end + 1;
    }
    if (drivePath.empty())
        drivePath.assign(1, '\\');
    return true;
}

DosError HostDrive::FindFirst(std::string_view pattern, std::uint8_t attributeMask,
                              std::unique_ptr<BackendSearch>& search)
{
    const auto components = SplitDrivePath(pattern);
    if (components.empty())
        return error::NoMoreFiles;
    const std::string directory = ParentOf(pattern);
    HostDirectoryHandle handle;
    if (DosError error = OpenHostDirectory(hostRoot_, directory, handle))
        return error;
    return StartHostSearch(handle, IsRootPath(directory), components.back(), attributeMask, search);
}

DosError HostDrive::Open(std::string_view path, OpenMode mode, std::unique_ptr<BackendFile>& file)
{
    HostPlace place;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, place, info))
        return error;
    if (S_ISDIR(info.st_mode))
        return error::AccessDenied;
    const int flags = mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR;
    const int descriptor = OpenShown(place, flags, info);
    if (descriptor < 0)
        return DosErrorFromErrno(errno);
    if (S_ISDIR(info.st_mode) || (mode != OpenMode::Read && IsReadOnly(descriptor, info))) {
        close(descriptor);
        return error::AccessDenied;
    }
    file = MakeHostFile(descriptor, {});
    return error::None;
}

DosError HostDrive::Create(std::string_view path, std::uint8_t attributes, std::unique_ptr<BackendFile>& file)
{
    if ((attributes & ~attribute::Settable) != 0)
        return error::AccessDenied;
    HostPlace place;
    if (DosError error = ResolveHostPlace(hostRoot_, path, place))
        return error;
    int descriptor = -1;
    if (!place.existingHostName.empty()) {
        struct stat info {};
        descriptor = OpenShown(place, O_RDWR, info);
        if (descriptor < 0)
            return error::AccessDenied;
        if (!S_ISREG(info.st_mode) || IsReadOnly(descriptor, info) || IsHostFileOpen(info) ||
            ftruncate(descriptor, 0) != 0) {
            close(descriptor);
            return error::AccessDenied;
        }
    } else {
        if (DosError error = CheckNewName(place))
            return error;
        descriptor = openat(place.parent.Descriptor(), place.HostName().c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (descriptor < 0)
            return errno == EEXIST ? error::AccessDenied : DosErrorFromErrno(errno);
    }
    HostFileOptions options;
    options.attributesAtClose = attributes | attribute::Archive;
    file = MakeHostFile(descriptor, options);
    return error::None;
}

DosError HostDrive::Delete(std::string_view path)
{
    HostPlace place;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, place, info))
        return error;
    if (S_ISDIR(info.st_mode) || IsHostFileOpen(info))
        return error::AccessDenied;
    const int descriptor = OpenShown(place, O_RDONLY, info);
    const bool readOnly = descriptor >= 0 ? IsReadOnly(descriptor, info)
                                          : (ReadHostAttributes(place.HostPath(), info) & attribute::ReadOnly) != 0;
    if (descriptor >= 0)
        close(descriptor);
    if (readOnly)
        return error::AccessDenied;
    if (unlinkat(place.parent.Descriptor(), place.HostName().c_str(), 0) != 0)
        return DosErrorFromErrno(errno);
    return error::None;
}

DosError HostDrive::Rename(std::string_view from, std::string_view to)
{
    if (IsRootPath(from) || IsRootPath(to))
        return error::AccessDenied;
    HostPlace source;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, from, source, info))
        return error;
    if (IsHostFileOpen(info))
        return error::AccessDenied;
    HostPlace place;
    if (DosError error = ResolveHostPlace(hostRoot_, to, place))
        return error;
    if (!place.existingHostName.empty())
        return error::AccessDenied;
    if (DosError error = CheckNewName(place))
        return error;
    // DOS renames a directory only within its parent.
    if (S_ISDIR(info.st_mode) && ParentOf(from) != ParentOf(to))
        return error::AccessDenied;
    const std::string fromName = source.HostName();
    const std::string toName = place.HostName();
    if (renameat2(source.parent.Descriptor(), fromName.c_str(), place.parent.Descriptor(), toName.c_str(),
                  RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return DosErrorFromErrno(errno);
        // A file system without RENAME_NOREPLACE: the check above has to do.
        if (renameat(source.parent.Descriptor(), fromName.c_str(), place.parent.Descriptor(), toName.c_str()) != 0)
            return DosErrorFromErrno(errno);
    }
    return error::None;
}

DosError HostDrive::GetAttributes(std::string_view path, std::uint8_t& attributes)
{
    HostPlace place;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, place, info))
        return error;
    attributes = ReadHostAttributes(place.HostPath(), info);
    return error::None;
}

DosError HostDrive::SetAttributes(std::string_view path, std::uint8_t attributes)
{
    if ((attributes & ~attribute::Settable) != 0 || IsRootPath(path))
        return error::AccessDenied;
    HostPlace place;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, place, info))
        return error;
    // Through the entry itself, so a link that took its place is not followed where links are refused.
    const int descriptor = OpenShown(place, O_RDONLY, info);
    if (descriptor < 0)
        return place.parent.RefusesLinksFor(place.HostName()) ? DosErrorFromErrno(errno)
                                                              : WriteHostAttributes(place.HostPath(), info, attributes);
    const DosError result = WriteOpenFileAttributes(descriptor, info, attributes);
    close(descriptor);
    return result;
}

DosError HostDrive::MakeDirectory(std::string_view path)
{
    HostPlace place;
    if (DosError error = ResolveHostPlace(hostRoot_, path, place))
        return error;
    if (!place.existingHostName.empty())
        return error::AccessDenied;
    if (DosError error = CheckNewName(place))
        return error;
    if (mkdirat(place.parent.Descriptor(), place.HostName().c_str(), 0777) != 0)
        return DosErrorFromErrno(errno);
    return error::None;
}

DosError HostDrive::RemoveDirectory(std::string_view path)
{
    if (IsRootPath(path))
        return error::AccessDenied;
    HostPlace place;
    if (DosError error = ResolveExistingPlace(hostRoot_, path, place))
        return error == error::FileNotFound ? error::PathNotFound : error;
    struct stat info {};
    if (StatShown(place, info) != error::None || !S_ISDIR(info.st_mode))
        return error::PathNotFound;
    if (unlinkat(place.parent.Descriptor(), place.HostName().c_str(), AT_REMOVEDIR) != 0)
        return errno == ENOTDIR ? error::AccessDenied : DosErrorFromErrno(errno);
    return error::None;
}

DosError HostDrive::CheckDirectory(std::string_view path)
{
    HostDirectoryHandle handle;
    return OpenHostDirectory(hostRoot_, path, handle);
}

DosError HostDrive::GetDiskSpace(DiskSpace& space)
{
    struct statvfs info {};
    if (statvfs(hostRoot_.c_str(), &info) != 0)
        return DosErrorFromErrno(errno);
    constexpr std::uint64_t ClusterBytes = std::uint64_t(HostBytesPerSector) * HostSectorsPerCluster;
    const std::uint64_t totalBytes = std::uint64_t(info.f_blocks) * info.f_frsize;
    const std::uint64_t freeBytes = std::uint64_t(info.f_bavail) * info.f_frsize;
    space.bytesPerSector = HostBytesPerSector;
    space.sectorsPerCluster = HostSectorsPerCluster;
    space.totalClusters = static_cast<std::uint32_t>(std::min<std::uint64_t>(totalBytes / ClusterBytes, HostMaxClusters));
    space.freeClusters = static_cast<std::uint32_t>(std::min<std::uint64_t>(freeBytes / ClusterBytes, HostMaxClusters));
    return error::None;
}

std::string HostDrive::HostPath(std::string_view path)
{
    if (IsRootPath(path))
        return hostRoot_;
    HostPlace place;
    if (ResolveHostPlace(hostRoot_, path, place) != error::None)
        return std::string();
    return place.HostPath();
}

}  // namespace dos
