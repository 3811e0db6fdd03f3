#include "platform/dos/host_directory_reader.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <map>

#include "platform/dos/host_errors.h"

namespace dos {

namespace {

struct DirectoryIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const DirectoryIdentity& other) const
    {
        return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct CachedTable {
    DirectoryIdentity identity;
    std::shared_ptr<const HostNameTable> table;
};

constexpr std::size_t MaxCachedDirectories = 256;
constexpr std::time_t SettledSeconds = 2;

std::map<std::string, CachedTable>& Cache()
{
    static std::map<std::string, CachedTable> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const HostNameTable> ReadHostDirectory(const std::string& hostDirectory, DosError& error)
{
    struct stat info {};
    if (stat(hostDirectory.c_str(), &info) != 0) {
        error = errno == ENOENT ? error::PathNotFound : DosErrorFromErrno(errno);
        return nullptr;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = error::PathNotFound;
        return nullptr;
    }
    const DirectoryIdentity identity{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
    auto& cache = Cache();
    auto cached = cache.find(hostDirectory);
    if (cached != cache.end() && cached->second.identity == identity) {
        error = error::None;
        return cached->second.table;
    }

    DIR* directory = opendir(hostDirectory.c_str());
    if (directory == nullptr) {
        error = errno == ENOENT ? error::PathNotFound : DosErrorFromErrno(errno);
        return nullptr;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (names.size() == MaxHostDirectoryEntries)
            break;
        names.push_back(name);
    }
    closedir(directory);

    auto table = std::make_shared<const HostNameTable>(std::move(names));
    const std::time_t now = std::time(nullptr);
    const bool settled = info.st_mtim.tv_sec + SettledSeconds < now && info.st_ctim.tv_sec + SettledSeconds < now;
    if (settled) {
        if (cache.size() >= MaxCachedDirectories)
            cache.clear();
        cache[hostDirectory] = {identity, table};
    } else if (cached != cache.end()) {
        cache.erase(cached);
    }
    error = error::None;
    return table;
}

}  // namespace dos
