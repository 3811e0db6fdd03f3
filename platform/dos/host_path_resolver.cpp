#include "platform/dos/host_path_resolver.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "platform/dos/host_directory_reader.h"
#include "platform/dos/host_name_spelling.h"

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

namespace {

// Walks the first `count` components, each of which must be a directory.
DosError Walk(const std::string& hostRoot, const std::vector<std::string_view>& components, std::size_t count,
              std::string& hostPath)
{
    hostPath = hostRoot;
    for (std::size_t i = 0; i < count; ++i) {
        DosError error = error::None;
        auto table = ReadHostDirectory(hostPath, error);
        if (!table)
            return error == error::AccessDenied ? error : error::PathNotFound;
        const auto* entry = table->FindByDosName(components[i]);
        if (entry == nullptr)
            return error::PathNotFound;
        hostPath = JoinHostPath(hostPath, entry->hostName);
    }
    return error::None;
}

}  // namespace

std::string HostPlace::HostPath() const
{
    return JoinHostPath(hostDirectory, existingHostName.empty() ? HostSpellingOf(dosName) : existingHostName);
}

DosError ResolveHostPath(const std::string& hostRoot, std::string_view drivePath, std::string& hostPath)
{
    const auto components = SplitDrivePath(drivePath);
    if (components.empty()) {
        hostPath = hostRoot;
        return error::None;
    }
    HostPlace place;
    if (DosError error = ResolveHostPlace(hostRoot, drivePath, place))
        return error;
    if (place.existingHostName.empty())
        return error::FileNotFound;
    hostPath = place.HostPath();
    return error::None;
}

DosError ResolveHostPlace(const std::string& hostRoot, std::string_view drivePath, HostPlace& place)
{
    const auto components = SplitDrivePath(drivePath);
    if (components.empty())
        return error::AccessDenied;
    if (DosError error = Walk(hostRoot, components, components.size() - 1, place.hostDirectory))
        return error;
    DosError error = error::None;
    auto table = ReadHostDirectory(place.hostDirectory, error);
    if (!table)
        return error == error::AccessDenied ? error : error::PathNotFound;
    place.dosName = std::string(components.back());
    const auto* entry = table->FindByDosName(place.dosName);
    place.existingHostName = entry != nullptr ? entry->hostName : std::string();
    return error::None;
}

}  // namespace dos
