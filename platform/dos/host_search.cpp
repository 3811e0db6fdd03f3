#include "platform/dos/host_search.h"

#include <sys/stat.h>

#include <vector>

#include "platform/dos/dos_clock.h"
#include "platform/dos/host_attributes.h"
#include "platform/dos/host_directory_reader.h"
#include "platform/dos/host_file.h"
#include "platform/dos/host_name_spelling.h"
#include "platform/dos/host_path_resolver.h"
#include "platform/dos/short_name.h"

namespace dos {

namespace {

class HostSearch final : public BackendSearch {
public:
    explicit HostSearch(std::vector<DirectoryEntry> entries) : entries_(std::move(entries)) {}

    DosError Next(DirectoryEntry& entry) override
    {
        if (next_ >= entries_.size())
            return error::NoMoreFiles;
        entry = entries_[next_++];
        return error::None;
    }

private:
    std::vector<DirectoryEntry> entries_;
    std::size_t next_ = 0;
};

// DOS shows an entry when it has no hidden, system or directory bit that the
// mask leaves out.
bool PassesMask(std::uint8_t attributes, std::uint8_t attributeMask)
{
    constexpr std::uint8_t Exclusive = attribute::Hidden | attribute::System | attribute::Directory;
    return (attributes & Exclusive & ~attributeMask) == 0;
}

}  // namespace

bool HostDirectoryEntry(const HostDirectoryHandle& directory, const std::string& hostName, std::string dosName,
                        DirectoryEntry& entry)
{
    struct stat info {};
    if (fstatat(directory.Descriptor(), hostName.c_str(), &info, directory.StatFlags(hostName)) != 0)
        return false;
    if ((!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) || directory.IsSwappedZone(hostName, info))
        return false;
    entry.name = std::move(dosName);
    entry.attributes = ReadHostAttributes(JoinHostPath(directory.HostPath(), hostName), info);
    entry.stamp = DosDateTimeFromHostTime(info.st_mtim.tv_sec);
    if (S_ISDIR(info.st_mode))
        entry.size = 0;
    else
        entry.size = info.st_size > MaxHostFileSize ? MaxHostFileSize : static_cast<std::uint32_t>(info.st_size);
    return true;
}

DosError StartHostSearch(const HostDirectoryHandle& directory, bool isRoot, std::string_view givenPattern,
                         std::uint8_t attributeMask, std::unique_ptr<BackendSearch>& search)
{
    // The names are shown upper-cased as the code page does it; so is the pattern.
    const std::string namePattern = UpperCaseInCodePage(givenPattern);
    DosError error = error::None;
    auto table = ReadHostDirectory(directory.HostPath(), error);
    if (!table)
        return error == error::AccessDenied ? error : error::PathNotFound;

    std::vector<DirectoryEntry> found;
    // A host drive has no volume label; a search for the label alone finds nothing.
    if (attributeMask != attribute::VolumeLabel) {
        if (!isRoot && (attributeMask & attribute::Directory) != 0) {
            for (const char* dots : {".", ".."}) {
                DirectoryEntry entry;
                if (MatchesSearchPattern(dots, namePattern) &&
                    HostDirectoryEntry(directory, dots, dots, entry)) {
                    entry.attributes = attribute::Directory;
                    found.push_back(std::move(entry));
                }
            }
        }
        for (const auto& hostEntry : table->Entries()) {
            if (!MatchesSearchPattern(hostEntry.dosName, namePattern))
                continue;
            DirectoryEntry entry;
            if (!HostDirectoryEntry(directory, hostEntry.hostName, hostEntry.dosName, entry))
                continue;
            if (PassesMask(entry.attributes, attributeMask))
                found.push_back(std::move(entry));
        }
    }
    search = std::make_unique<HostSearch>(std::move(found));
    return error::None;
}

}  // namespace dos
