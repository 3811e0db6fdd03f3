#include "platform/dos/drive_table.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <map>

#include "platform/dos/host_drive.h"
#include "platform/dos/short_name.h"
#include "platform/dos/unavailable_drive.h"
#if DW_HAVE_FAT_DRIVER
#include "platform/fat/fat_drive.h"
#endif

namespace dos {

namespace {

// Backends kept per drive letter, for media swapped back and forth.
constexpr std::size_t BackendsKeptPerDrive = 4;

std::unique_ptr<DriveTable>& InstanceSlot()
{
    static std::unique_ptr<DriveTable> instance;
    return instance;
}

std::string HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

bool MakeDirectories(const std::string& path)
{
    std::size_t position = 0;
    while (position != std::string::npos) {
        position = path.find('/', position + 1);
        const std::string prefix = path.substr(0, position);
        if (prefix.empty())
            continue;
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

void MakeDefaultFolder(const std::string& folder)
{
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0)
        return;
    if (!MakeDirectories(folder))
        return;
    const std::pair<const char*, std::string> entries[] = {
        {"a:", EmptyDriveTarget}, {"b:", EmptyDriveTarget}, {"c:", HomeDirectory()}, {"z:", "/"}};
    for (const auto& [name, target] : entries)
        symlink(target.c_str(), (folder + "/" + name).c_str());
}

char NormaliseLetter(char driveLetter)
{
    const char letter = ToUpperAscii(driveLetter);
    return (letter >= 'A' && letter <= 'Z') ? letter : 0;
}

struct EntryReading {
    DriveEntry entry = DriveEntry::None;
    std::string target;
};

std::string AbsoluteTarget(const std::string& folder, const std::string& linkText)
{
    if (!linkText.empty() && linkText[0] == '/')
        return linkText;
    return folder + "/" + linkText;
}

EntryReading ReadEntry(const std::string& folder, const std::string& entryPath)
{
    EntryReading reading;
    struct stat link {};
    if (lstat(entryPath.c_str(), &link) != 0)
        return reading;
    if (S_ISLNK(link.st_mode)) {
        char buffer[4096];
        const ssize_t length = readlink(entryPath.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return reading;
        reading.target = AbsoluteTarget(folder, std::string(buffer, static_cast<std::size_t>(length)));
    } else {
        reading.target = entryPath;
    }
    struct stat info {};
    if (stat(entryPath.c_str(), &info) != 0) {
        reading.entry = DriveEntry::NoDisk;
    } else if (S_ISDIR(info.st_mode)) {
        reading.entry = DriveEntry::HostDirectory;
    } else if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)) {
        reading.entry = DriveEntry::Medium;
    } else {
        reading.entry = DriveEntry::UnknownMedium;
    }
    return reading;
}

// What makes two paths one medium: the same image file, or the same device.
struct MediumKey {
    bool exists = false;
    bool isDevice = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const MediumKey&, const MediumKey&) = default;
};

MediumKey MediumKeyOf(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return MediumKey{};
    if (S_ISBLK(info.st_mode))
        return MediumKey{true, true, std::uint64_t(info.st_rdev), 0};
    return MediumKey{true, false, std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
}

}  // namespace

struct DriveTable::Cache {
    struct Kept {
        EntryReading reading;
        // The host path the backend itself looks at; for a medium met again
        // under another link, the path of the link that first showed it.
        std::string backendTarget;
        std::shared_ptr<DriveBackend> backend;
    };
    std::map<char, std::deque<Kept>> drives;
    struct ReadOnlyMount {
        std::string target;
        std::shared_ptr<DriveBackend> backend;
    };
    std::map<char, ReadOnlyMount> readOnlyMounts;
};

DriveTable::DriveTable(std::string folder) : folder_(std::move(folder)), cache_(std::make_shared<Cache>()) {}

std::string DriveTable::DefaultFolder()
{
    if (const char* folder = std::getenv("DISKWRIGHT_DOSDEVICES"); folder != nullptr && folder[0] != '\0')
        return folder;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        config = xdg;
    else
        config = HomeDirectory() + "/.config";
    return config + "/diskwright/dosdevices";
}

DriveTable& DriveTable::Instance()
{
    auto& instance = InstanceSlot();
    if (!instance) {
        const std::string folder = DefaultFolder();
        MakeDefaultFolder(folder);
        instance.reset(new DriveTable(folder));
    }
    return *instance;
}

void DriveTable::UseFolder(const std::string& dosdevicesFolder)
{
    if (dosdevicesFolder.empty())
        InstanceSlot().reset();
    else
        InstanceSlot().reset(new DriveTable(dosdevicesFolder));
}

std::string DriveTable::EntryPath(char driveLetter) const
{
    const char letter = NormaliseLetter(driveLetter);
    return folder_ + "/" + static_cast<char>(letter - 'A' + 'a') + ":";
}

DriveEntry DriveTable::Entry(char driveLetter) const
{
    if (NormaliseLetter(driveLetter) == 0)
        return DriveEntry::None;
    if (cache_->readOnlyMounts.contains(NormaliseLetter(driveLetter)))
        return DriveEntry::Medium;
    return ReadEntry(folder_, EntryPath(driveLetter)).entry;
}

DriveType DriveTable::Type(char driveLetter)
{
    switch (Entry(driveLetter)) {
    case DriveEntry::None:
        return DriveType::None;
    case DriveEntry::HostDirectory:
        return DriveType::Fixed;
    default:
        return DriveType::Removable;
    }
}

std::shared_ptr<DriveBackend> DriveTable::SharedBackend(char driveLetter)
{
    const char letter = NormaliseLetter(driveLetter);
    if (letter == 0)
        return nullptr;
    if (auto mount = cache_->readOnlyMounts.find(letter); mount != cache_->readOnlyMounts.end())
        return mount->second.backend;
    const EntryReading reading = ReadEntry(folder_, EntryPath(letter));
    if (reading.entry == DriveEntry::None)
        return nullptr;
    // One medium has one backend, whichever drives and links show it, so a
    // file open through one drive is open for all of them and no two
    // backends ever allocate the same medium's clusters.
    const MediumKey medium = reading.entry == DriveEntry::Medium ? MediumKeyOf(reading.target) : MediumKey{};
    auto stillServes = [&](const Cache::Kept& candidate) {
        if (candidate.backendTarget == reading.target)
            return true;
        return medium.exists && MediumKeyOf(candidate.backendTarget) == medium;
    };
    auto& kept = cache_->drives[letter];
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->reading.entry == reading.entry && it->reading.target == reading.target && stillServes(*it)) {
            auto found = *it;
            kept.erase(it);
            kept.push_front(found);
            return found.backend;
        }
    }
    auto keep = [&](std::string backendTarget, std::shared_ptr<DriveBackend> backend) {
        kept.push_front({reading, std::move(backendTarget), backend});
        if (kept.size() > BackendsKeptPerDrive)
            kept.pop_back();
        return backend;
    };
    if (medium.exists) {
        for (const auto& drive : cache_->drives) {
            for (const Cache::Kept& candidate : drive.second) {
                if (candidate.reading.entry == DriveEntry::Medium && stillServes(candidate))
                    return keep(candidate.backendTarget, candidate.backend);
            }
        }
    }
    std::shared_ptr<DriveBackend> backend;
    switch (reading.entry) {
    case DriveEntry::HostDirectory:
        backend = std::make_shared<HostDrive>(reading.target);
        break;
    case DriveEntry::Medium:
#if DW_HAVE_FAT_DRIVER
        backend = fat::MakeFatDrive(reading.target);
#endif
        break;
    case DriveEntry::NoDisk:
        backend = MakeUnavailableDrive(error::DriveNotReady);
        break;
    default:
        backend = MakeUnavailableDrive(error::UnknownMedia);
        break;
    }
    if (!backend)
        backend = MakeUnavailableDrive(error::UnknownMedia);
    return keep(reading.target, std::move(backend));
}

DriveBackend* DriveTable::Backend(char driveLetter)
{
    return SharedBackend(driveLetter).get();
}

std::string DriveTable::Target(char driveLetter) const
{
    if (NormaliseLetter(driveLetter) == 0)
        return std::string();
    if (auto mount = cache_->readOnlyMounts.find(NormaliseLetter(driveLetter)); mount != cache_->readOnlyMounts.end())
        return mount->second.target;
    return ReadEntry(folder_, EntryPath(driveLetter)).target;
}

std::string DriveTable::HostDirectory(char driveLetter) const
{
    if (NormaliseLetter(driveLetter) == 0 || cache_->readOnlyMounts.contains(NormaliseLetter(driveLetter)))
        return std::string();
    const EntryReading reading = ReadEntry(folder_, EntryPath(driveLetter));
    return reading.entry == DriveEntry::HostDirectory ? reading.target : std::string();
}

std::vector<char> DriveTable::FixedDrives() const
{
    std::vector<char> letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (Entry(letter) == DriveEntry::HostDirectory)
            letters.push_back(letter);
    }
    return letters;
}

bool DriveTable::Repoint(char driveLetter, const std::string& target)
{
    const std::string entryPath = EntryPath(driveLetter);
    const std::string temporary = folder_ + "/." + entryPath.substr(folder_.size() + 1) + ".new-" +
                                  std::to_string(getpid());
    unlink(temporary.c_str());
    if (symlink(target.c_str(), temporary.c_str()) != 0)
        return false;
    if (rename(temporary.c_str(), entryPath.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool DriveTable::Insert(char driveLetter, const std::string& hostMediumPath)
{
    if (NormaliseLetter(driveLetter) == 0 || hostMediumPath.empty())
        return false;
    const DriveEntry entry = Entry(driveLetter);
    if (entry == DriveEntry::None || entry == DriveEntry::HostDirectory)
        return false;
    std::string medium = hostMediumPath;
    if (medium[0] != '/') {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) == nullptr)
            return false;
        medium = std::string(buffer) + "/" + medium;
    }
    struct stat info {};
    if (stat(medium.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISBLK(info.st_mode)))
        return false;
    return Repoint(driveLetter, medium);
}

bool DriveTable::Eject(char driveLetter)
{
    if (NormaliseLetter(driveLetter) == 0)
        return false;
    const DriveEntry entry = Entry(driveLetter);
    if (entry == DriveEntry::None || entry == DriveEntry::HostDirectory)
        return false;
    return Repoint(driveLetter, EmptyDriveTarget);
}

bool DriveTable::MountReadOnly(char driveLetter, const std::string& hostMediumPath)
{
    const char letter = NormaliseLetter(driveLetter);
    if (letter == 0 || hostMediumPath.empty() || hostMediumPath[0] != '/')
        return false;
    EndReadOnlyMount(letter);
    if (Entry(letter) == DriveEntry::HostDirectory)
        return false;
    struct stat info {};
    if (stat(hostMediumPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::shared_ptr<DriveBackend> backend;
#if DW_HAVE_FAT_DRIVER
    backend = fat::MakeReadOnlyFatDrive(hostMediumPath);
#endif
    if (!backend)
        backend = MakeUnavailableDrive(error::UnknownMedia);
    cache_->readOnlyMounts[letter] = Cache::ReadOnlyMount{hostMediumPath, std::move(backend)};
    return true;
}

void DriveTable::EndReadOnlyMount(char driveLetter)
{
    cache_->readOnlyMounts.erase(NormaliseLetter(driveLetter));
}

}  // namespace dos
