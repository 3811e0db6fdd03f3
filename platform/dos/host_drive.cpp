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

// stat() of a resolved entry that DOS shows: a regular file or a directory.
DosError StatShown(const std::string& hostPath, struct stat& info)
{
    if (stat(hostPath.c_str(), &info) != 0)
        return errno == ENOENT ? error::FileNotFound : DosErrorFromErrno(errno);
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return error::FileNotFound;
    return error::None;
}

// The host path of an entry DOS shows, with its stat().
DosError ResolveShown(const std::string& hostRoot, std::string_view path, std::string& hostPath, struct stat& info)
{
    if (DosError error = ResolveHostPath(hostRoot, path, hostPath))
        return error;
    return StatShown(hostPath, info);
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

bool IsReadOnly(const std::string& hostPath, const struct stat& info)
{
    return (ReadHostAttributes(hostPath, info) & attribute::ReadOnly) != 0;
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
    std::string hostDirectory;
    if (DosError error = ResolveHostPath(hostRoot_, directory, hostDirectory))
        return error == error::FileNotFound ? error::PathNotFound : error;
    return StartHostSearch(hostDirectory, IsRootPath(directory), components.back(), attributeMask, search);
}

DosError HostDrive::Open(std::string_view path, OpenMode mode, std::unique_ptr<BackendFile>& file)
{
    std::string hostPath;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, hostPath, info))
        return error;
    if (S_ISDIR(info.st_mode))
        return error::AccessDenied;
    if (mode != OpenMode::Read && IsReadOnly(hostPath, info))
        return error::AccessDenied;
    const int flags = (mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR) |
                      O_CLOEXEC | O_NOCTTY;
    const int descriptor = open(hostPath.c_str(), flags);
    if (descriptor < 0)
        return DosErrorFromErrno(errno);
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
    const std::string hostPath = place.HostPath();
    int flags = O_RDWR | O_CLOEXEC | O_NOCTTY;
    if (!place.existingHostName.empty()) {
        struct stat info {};
        if (stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || IsReadOnly(hostPath, info) ||
            IsHostFileOpen(info))
            return error::AccessDenied;
        flags |= O_TRUNC;
    } else {
        if (DosError error = CheckNewName(place))
            return error;
        flags |= O_CREAT | O_EXCL;
    }
    const int descriptor = open(hostPath.c_str(), flags, 0666);
    if (descriptor < 0)
        return errno == EEXIST ? error::AccessDenied : DosErrorFromErrno(errno);
    HostFileOptions options;
    options.attributesAtClose = attributes | attribute::Archive;
    file = MakeHostFile(descriptor, options);
    return error::None;
}

DosError HostDrive::Delete(std::string_view path)
{
    std::string hostPath;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, hostPath, info))
        return error;
    if (S_ISDIR(info.st_mode) || IsReadOnly(hostPath, info) || IsHostFileOpen(info))
        return error::AccessDenied;
    if (unlink(hostPath.c_str()) != 0)
        return DosErrorFromErrno(errno);
    return error::None;
}

DosError HostDrive::Rename(std::string_view from, std::string_view to)
{
    if (IsRootPath(from) || IsRootPath(to))
        return error::AccessDenied;
    std::string fromHost;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, from, fromHost, info))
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
    const std::string toHost = place.HostPath();
    if (renameat2(AT_FDCWD, fromHost.c_str(), AT_FDCWD, toHost.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS)
            return DosErrorFromErrno(errno);
        // A file system without RENAME_NOREPLACE: the check above has to do.
        if (rename(fromHost.c_str(), toHost.c_str()) != 0)
            return DosErrorFromErrno(errno);
    }
    return error::None;
}

DosError HostDrive::GetAttributes(std::string_view path, std::uint8_t& attributes)
{
    std::string hostPath;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, hostPath, info))
        return error;
    attributes = ReadHostAttributes(hostPath, info);
    return error::None;
}

DosError HostDrive::SetAttributes(std::string_view path, std::uint8_t attributes)
{
    if ((attributes & ~attribute::Settable) != 0 || IsRootPath(path))
        return error::AccessDenied;
    std::string hostPath;
    struct stat info {};
    if (DosError error = ResolveShown(hostRoot_, path, hostPath, info))
        return error;
    return WriteHostAttributes(hostPath, info, attributes);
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
    if (mkdir(place.HostPath().c_str(), 0777) != 0)
        return DosErrorFromErrno(errno);
    return error::None;
}

DosError HostDrive::RemoveDirectory(std::string_view path)
{
    if (IsRootPath(path))
        return error::AccessDenied;
    std::string hostPath;
    if (DosError error = ResolveHostPath(hostRoot_, path, hostPath))
        return error == error::FileNotFound ? error::PathNotFound : error;
    struct stat info {};
    if (StatShown(hostPath, info) != error::None || !S_ISDIR(info.st_mode))
        return error::PathNotFound;
    if (rmdir(hostPath.c_str()) != 0)
        return errno == ENOTDIR ? error::AccessDenied : DosErrorFromErrno(errno);
    return error::None;
}

DosError HostDrive::CheckDirectory(std::string_view path)
{
    std::string hostPath;
    if (DosError error = ResolveHostPath(hostRoot_, path, hostPath))
        return error == error::FileNotFound ? error::PathNotFound : error;
    struct stat info {};
    if (stat(hostPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return error::PathNotFound;
    return error::None;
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
