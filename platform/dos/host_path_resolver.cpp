#include "platform/dos/host_path_resolver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/dos/host_directory_reader.h"
#include "platform/dos/host_errors.h"
#include "platform/dos/host_name_spelling.h"
#include "platform/dos/link_zone.h"

namespace dos {

std::vector<std::string_view> SplitDrivePath(std::string_view drivePath)
{
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start < drivePath.size()) {
        std::size_t end = drivePath.find('\\', start);
        if (end == std::string_view::npos)
            end = drivePath.size();
        if (end > start)
            components.push_back(drivePath.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

std::string JoinHostPath(const std::string& directory, const std::string& name)
{
    if (!directory.empty() && directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

std::string ShownHostPath(const std::string& path)
{
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr)
        return std::string();
    const std::string real = buffer;
    struct stat status {};
    const std::size_t slash = path.find_last_of('/');
    if (stat(real.c_str(), &status) != 0 || S_ISDIR(status.st_mode) || slash == std::string::npos)
        return real;
    const std::string name = path.substr(slash + 1);
    if (realpath(slash == 0 ? "/" : path.substr(0, slash).c_str(), buffer) == nullptr)
        return real;
    return JoinHostPath(buffer, name);
}

HostDirectoryHandle::HostDirectoryHandle(int descriptor, std::string hostPath, bool refusesLinks, dev_t device,
                                         ino_t inode)
    : descriptor_(descriptor), hostPath_(std::move(hostPath)), refusesLinks_(refusesLinks), device_(device),
      inode_(inode)
{
}

HostDirectoryHandle::~HostDirectoryHandle()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

HostDirectoryHandle::HostDirectoryHandle(HostDirectoryHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), hostPath_(std::move(other.hostPath_)),
      refusesLinks_(other.refusesLinks_), device_(other.device_), inode_(other.inode_)
{
}

HostDirectoryHandle& HostDirectoryHandle::operator=(HostDirectoryHandle&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        hostPath_ = std::move(other.hostPath_);
        refusesLinks_ = other.refusesLinks_;
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

bool HostDirectoryHandle::RefusesLinksFor(const std::string& hostName) const
{
    return refusesLinks_ || IsNoLinkZoneEntry(device_, inode_, hostName);
}

int HostDirectoryHandle::StatFlags(const std::string& hostName) const
{
    return RefusesLinksFor(hostName) ? AT_SYMLINK_NOFOLLOW : 0;
}

int HostDirectoryHandle::OpenFlags(const std::string& hostName) const
{
    return RefusesLinksFor(hostName) ? O_NOFOLLOW : 0;
}

bool HostDirectoryHandle::IsSwappedZone(const std::string& hostName, const struct stat& info) const
{
    return IsNoLinkZoneEntry(device_, inode_, hostName) &&
           !IsZoneFolderItself(device_, inode_, hostName, info.st_dev, info.st_ino);
}

namespace {

DosError DirectoryError(int hostErrno)
{
    return hostErrno == EACCES || hostErrno == EPERM ? error::AccessDenied
           : hostErrno == EMFILE || hostErrno == ENFILE ? error::TooManyOpenFiles
                                                        : error::PathNotFound;
}

// Opens the entry `name` of `from` (or the path `name` when `from` is empty)
// as a directory; a link is refused where `from` refuses links.
DosError OpenDirectory(const HostDirectoryHandle* from, const std::string& name, HostDirectoryHandle& opened,
                       const std::string& hostPath)
{
    const bool refuseLinks = from != nullptr && from->RefusesLinksFor(name);
    const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0);
    const int descriptor = from == nullptr ? ::open(name.c_str(), flags) : ::openat(from->Descriptor(), name.c_str(), flags);
    if (descriptor < 0)
        return DirectoryError(errno);
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISDIR(info.st_mode) || (from && from->IsSwappedZone(name, info))) {
        ::close(descriptor);
        return error::PathNotFound;
    }
    opened = HostDirectoryHandle(descriptor, hostPath, refuseLinks || IsNoLinkZone(info.st_dev, info.st_ino),
                                 info.st_dev, info.st_ino);
    return error::None;
}

// Walks the first `count` components, each of which must be a directory,
// and opens the last.
DosError Walk(const std::string& hostRoot, const std::vector<std::string_view>& components, std::size_t count,
              HostDirectoryHandle& directory)
{
    if (DosError error = OpenDirectory(nullptr, hostRoot, directory, hostRoot))
        return error;
    for (std::size_t i = 0; i < count; ++i) {
        DosError error = error::None;
        auto table = ReadHostDirectory(directory.HostPath(), error);
        const auto* entry = table ? table->FindByDosName(components[i]) : nullptr;
        if (entry == nullptr)
            return !table && error == error::AccessDenied ? error : error::PathNotFound;
        HostDirectoryHandle next;
        if (DosError e = OpenDirectory(&directory, entry->hostName, next, JoinHostPath(directory.HostPath(), entry->hostName)))
            return e;
        directory = std::move(next);
    }
    return error::None;
}

}  // namespace

DosError OpenHostDirectory(const std::string& hostRoot, std::string_view drivePath, HostDirectoryHandle& directory)
{
    const auto components = SplitDrivePath(drivePath);
    return Walk(hostRoot, components, components.size(), directory);
}

std::string HostPlace::HostName() const
{
    return existingHostName.empty() ? HostSpellingOf(dosName) : existingHostName;
}

std::string HostPlace::HostPath() const
{
    return JoinHostPath(parent.HostPath(), HostName());
}

DosError ResolveHostPlace(const std::string& hostRoot, std::string_view drivePath, HostPlace& place)
{
    const auto components = SplitDrivePath(drivePath);
    if (components.empty())
        return error::AccessDenied;
    if (DosError error = Walk(hostRoot, components, components.size() - 1, place.parent))
        return error;
    DosError error = error::None;
    auto table = ReadHostDirectory(place.parent.HostPath(), error);
    if (!table)
        return error == error::AccessDenied ? error : error::PathNotFound;
    place.dosName = std::string(components.back());
    const auto* entry = table->FindByDosName(place.dosName);
    place.existingHostName = entry != nullptr ? entry->hostName : std::string();
    return error::None;
}

DosError ResolveExistingPlace(const std::string& hostRoot, std::string_view drivePath, HostPlace& place)
{
    if (DosError error = ResolveHostPlace(hostRoot, drivePath, place))
        return error;
    return place.existingHostName.empty() ? error::FileNotFound : error::None;
}

}  // namespace dos
