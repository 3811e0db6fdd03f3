#include "platform/dos/host_directory_reader.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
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

struct RememberedTable {
    DirectoryIdentity identity;
    // Unchanged for a while, so the table may be served again as it is.
    bool settled = false;
    std::shared_ptr<const HostNameTable> table;
    std::uint64_t lastListed = 0;
};

constexpr std::time_t SettledSeconds = 2;

std::size_t NameCount(const HostNameTable& table)
{
    return table.Entries().size() + table.GoneEntries().size();
}

class RememberedTables {
public:
    // The table remembered for `path`, or nullptr.
    RememberedTable* Find(const std::string& path)
    {
        auto found = tables_.find(path);
        if (found == tables_.end())
            return nullptr;
        found->second.lastListed = ++listings_;
        return &found->second;
    }

    void Remember(const std::string& path, RememberedTable remembered)
    {
        remembered.lastListed = ++listings_;
        names_ += NameCount(*remembered.table);
        auto [place, added] = tables_.try_emplace(path);
        if (!added)
            names_ -= NameCount(*place->second.table);
        place->second = std::move(remembered);
        while (tables_.size() > 1 && (tables_.size() > MaxRememberedDirectories || names_ > MaxRememberedNames))
            ForgetLongestUnlisted();
    }

private:
    void ForgetLongestUnlisted()
    {
        auto oldest = tables_.begin();
        for (auto it = tables_.begin(); it != tables_.end(); ++it) {
            if (it->second.lastListed < oldest->second.lastListed)
                oldest = it;
        }
        names_ -= NameCount(*oldest->second.table);
        tables_.erase(oldest);
    }

    std::map<std::string, RememberedTable> tables_;
    std::size_t names_ = 0;
    std::uint64_t listings_ = 0;
};

RememberedTables& Remembered()
{
    static RememberedTables remembered;
    return remembered;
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
    const RememberedTable* before = Remembered().Find(hostDirectory);
    if (before != nullptr && before->settled && before->identity == identity) {
        error = error::None;
        return before->table;
    }
    const bool sameDirectory =
        before != nullptr && before->identity.device == identity.device && before->identity.inode == identity.inode;
    const std::shared_ptr<const HostNameTable> earlier = sameDirectory ? before->table : nullptr;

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

    auto table = std::make_shared<const HostNameTable>(std::move(names), earlier.get());
    const std::time_t now = std::time(nullptr);
    const bool settled = info.st_mtim.tv_sec + SettledSeconds < now && info.st_ctim.tv_sec + SettledSeconds < now;
    Remembered().Remember(hostDirectory, {identity, settled, table, 0});
    error = error::None;
    return table;
}

}  // namespace dos
