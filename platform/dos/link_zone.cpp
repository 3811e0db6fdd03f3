#include "platform/dos/link_zone.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/dos/dos.h"

namespace dos {
namespace {

struct Zone {
    int id = 0;
    dev_t parentDevice = 0;
    ino_t parentInode = 0;
    std::string hostName;
    dev_t device = 0;
    ino_t inode = 0;
};

std::vector<Zone>& Zones()
{
    static std::vector<Zone> zones;
    return zones;
}

int NextZoneId()
{
    static int last = 0;
    return ++last;
}

}  // namespace

NoLinksBelow::NoLinksBelow(std::string_view dosDirectory)
{
    const std::string host = HostPathOf(dosDirectory);
    const std::size_t slash = host.find_last_of('/');
    if (host.empty() || slash == std::string::npos || slash + 1 == host.size())
        return;
    const std::string parent = slash == 0 ? std::string("/") : host.substr(0, slash);
    struct stat parentInfo {};
    struct stat info {};
    if (::stat(parent.c_str(), &parentInfo) != 0 || ::lstat(host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    zone_ = NextZoneId();
    Zones().push_back({zone_, parentInfo.st_dev, parentInfo.st_ino, host.substr(slash + 1), info.st_dev, info.st_ino});
}

NoLinksBelow::~NoLinksBelow()
{
    auto& zones = Zones();
    zones.erase(std::remove_if(zones.begin(), zones.end(), [this](const Zone& zone) { return zone.id == zone_; }),
                zones.end());
}

bool IsNoLinkZone(dev_t device, ino_t inode)
{
    const auto& zones = Zones();
    return std::any_of(zones.begin(), zones.end(),
                       [&](const Zone& zone) { return zone.device == device && zone.inode == inode; });
}

bool IsNoLinkZoneEntry(dev_t parentDevice, ino_t parentInode, const std::string& hostName)
{
    const auto& zones = Zones();
    return std::any_of(zones.begin(), zones.end(), [&](const Zone& zone) {
        return zone.parentDevice == parentDevice && zone.parentInode == parentInode && zone.hostName == hostName;
    });
}

bool IsZoneFolderItself(dev_t parentDevice, ino_t parentInode, const std::string& hostName, dev_t device,
                        ino_t inode)
{
    const auto& zones = Zones();
    return std::any_of(zones.begin(), zones.end(), [&](const Zone& zone) {
        return zone.parentDevice == parentDevice && zone.parentInode == parentInode && zone.hostName == hostName &&
               zone.device == device && zone.inode == inode;
    });
}

}  // namespace dos
