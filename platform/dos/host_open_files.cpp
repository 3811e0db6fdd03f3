#include "platform/dos/host_open_files.h"

#include <cstdint>
#include <map>
#include <utility>

namespace dos {

namespace {

using HostFileIdentity = std::pair<std::uint64_t, std::uint64_t>;

HostFileIdentity IdentityOf(const struct stat& info)
{
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
}

// Never destroyed: files still open at exit close when the file-handle
// table goes, after every static made later than it.
std::map<HostFileIdentity, int>& OpenCounts()
{
    static auto* counts = new std::map<HostFileIdentity, int>;
    return *counts;
}

}  // namespace

void NoteHostFileOpened(const struct stat& info)
{
    ++OpenCounts()[IdentityOf(info)];
}

void NoteHostFileClosed(const struct stat& info)
{
    auto& counts = OpenCounts();
    const auto it = counts.find(IdentityOf(info));
    if (it != counts.end() && --it->second <= 0)
        counts.erase(it);
}

bool IsHostFileOpen(const struct stat& info)
{
    return OpenCounts().count(IdentityOf(info)) != 0;
}

}  // namespace dos
