#include "platform/fat/directory_lookup.h"

#include <algorithm>

#include "platform/fat/fat_errors.h"
#include "platform/fat/short_name.h"

namespace fat {
namespace {

// Deeper than any DOS path of 79 characters can go.
constexpr std::size_t MaximumDepth = 64;

}  // namespace

bool DirectoryLineage::Contains(std::uint32_t cluster) const
{
    return std::find(clusters.begin(), clusters.end(), cluster) != clusters.end();
}

EntryKind JudgeEntry(const DirectoryRecord& record, std::uint32_t slot, bool inRoot, const VolumeGeometry& geometry)
{
    std::uint8_t attributes = record.attributes;
    if (attributes & dos::attribute::VolumeLabel) {
        if (attributes & dos::attribute::Directory)
            return EntryKind::Damaged;
        if (!inRoot)
            return EntryKind::Ignored;
        return IsValidStoredLabel(record.name) ? EntryKind::Label : EntryKind::Damaged;
    }
    bool isDirectory = (attributes & dos::attribute::Directory) != 0;
    if (IsDotEntry(record.name))
        return (!inRoot && slot == 0 && isDirectory) ? EntryKind::Dot : EntryKind::Damaged;
    if (IsDotDotEntry(record.name))
        return (!inRoot && slot == 1 && isDirectory) ? EntryKind::DotDot : EntryKind::Damaged;
    if (!IsValidStoredName(record.name))
        return EntryKind::Damaged;
    if (isDirectory)
        return geometry.IsDataCluster(record.firstCluster) ? EntryKind::Subdirectory : EntryKind::Damaged;
    if (record.firstCluster == 0)
        return record.size == 0 ? EntryKind::File : EntryKind::Damaged;
    return geometry.IsDataCluster(record.firstCluster) ? EntryKind::File : EntryKind::Damaged;
}

bool SplitLastComponent(std::string_view path, std::string_view& directory, std::string_view& last)
{
    if (path.empty() || path.front() != '\\')
        return false;
    std::size_t cut = path.rfind('\\');
    directory = cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
    last = path.substr(cut + 1);
    return true;
}

dos::DosError FindName(Directory& directory, const VolumeGeometry& geometry, const ShortName& name,
                       std::optional<FoundEntry>& found)
{
    found.reset();
    for (std::uint32_t index = 0; index < directory.SlotCount(); ++index) {
        const std::uint8_t* slot = nullptr;
        if (dos::DosError e = directory.ReadSlot(index, slot))
            return e;
        SlotKind kind = KindOfSlot(slot);
        if (kind == SlotKind::End)
            break;
        if (kind != SlotKind::InUse)
            continue;
        DirectoryRecord record = DecodeRecord(slot);
        if (!SameName(record.name, name))
            continue;
        switch (JudgeEntry(record, index, directory.IsRoot(), geometry)) {
        case EntryKind::File:
        case EntryKind::Subdirectory:
            found = FoundEntry{EntryPlace{directory.FirstCluster(), index}, record};
            return dos::error::None;
        case EntryKind::Damaged: return DamagedStructure;
        case EntryKind::Label:
        case EntryKind::Dot:
        case EntryKind::DotDot:
        case EntryKind::Ignored: break;
        }
    }
    return dos::error::None;
}

dos::DosError FindDirectory(FatVolume& volume, std::string_view path, DirectoryLineage& lineage)
{
    lineage = DirectoryLineage();
    if (path.empty() || path.front() != '\\')
        return dos::error::PathNotFound;
    std::string_view rest = path.substr(1);
    while (!rest.empty()) {
        std::size_t cut = rest.find('\\');
        std::string_view component = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        ShortName name{};
        if (!ParseShortName(component, name) || lineage.clusters.size() > MaximumDepth)
            return dos::error::PathNotFound;
        Directory directory;
        if (dos::DosError e = Directory::Open(volume, lineage.Current(), directory))
            return e;
        std::optional<FoundEntry> found;
        if (dos::DosError e = FindName(directory, volume.Geometry(), name, found))
            return e;
        if (!found || !(found->record.attributes & dos::attribute::Directory))
            return dos::error::PathNotFound;
        if (lineage.Contains(found->record.firstCluster))
            return DamagedStructure;
        lineage.clusters.push_back(found->record.firstCluster);
    }
    return dos::error::None;
}

dos::DosError IsDirectoryEmpty(Directory& directory, bool& empty)
{
    empty = true;
    for (std::uint32_t index = 0; index < directory.SlotCount(); ++index) {
        const std::uint8_t* slot = nullptr;
        if (dos::DosError e = directory.ReadSlot(index, slot))
            return e;
        SlotKind kind = KindOfSlot(slot);
        if (kind == SlotKind::End)
            return dos::error::None;
        if (kind != SlotKind::InUse)
            continue;
        DirectoryRecord record = DecodeRecord(slot);
        bool dots = (index == 0 && IsDotEntry(record.name)) || (index == 1 && IsDotDotEntry(record.name));
        if (!dots) {
            empty = false;
            return dos::error::None;
        }
    }
    return dos::error::None;
}

dos::DosError ReadRecord(FatVolume& volume, const EntryPlace& place, DirectoryRecord& record)
{
    Directory directory;
    if (dos::DosError e = Directory::Open(volume, place.directoryCluster, directory))
        return e;
    const std::uint8_t* slot = nullptr;
    if (dos::DosError e = directory.ReadSlot(place.slot, slot))
        return e;
    if (KindOfSlot(slot) != SlotKind::InUse)
        return DamagedStructure;
    record = DecodeRecord(slot);
    return dos::error::None;
}

dos::DosError WriteRecord(FatVolume& volume, const EntryPlace& place, const DirectoryRecord& record)
{
    Directory directory;
    if (dos::DosError e = Directory::Open(volume, place.directoryCluster, directory))
        return e;
    std::uint8_t* slot = nullptr;
    if (dos::DosError e = directory.ChangeSlot(place.slot, slot))
        return e;
    EncodeRecord(record, slot);
    return dos::error::None;
}

}  // namespace fat
