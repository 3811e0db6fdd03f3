#include "platform/fat/entry_operations.h"

#include <vector>

#include "platform/fat/chain_ownership.h"
#include "platform/dos/device_names.h"
#include "platform/fat/directory.h"
#include "platform/fat/directory_check.h"
#include "platform/fat/fat_errors.h"
#include "platform/fat/file_content.h"
#include "platform/fat/short_name.h"

namespace fat {
namespace {

// Bits 6 and 7 mean nothing to DOS and are refused, as DOS refuses them.
constexpr std::uint8_t UnknownAttributes = 0xC0;
// The ordinal bit of the long-name part stored first (the last part of the name).
constexpr std::uint8_t LastLongNamePart = 0x40;

struct ParentAndName {
    DirectoryLineage lineage;
    ShortName name{};
    Directory directory;
    std::optional<FoundEntry> existing;  // an entry already of that name
};

// The directory a new name goes into, checked and opened, the name, and what
// already bears it. error::PathNotFound for a missing directory or a name DOS
// does not allow; error::AccessDenied for a device name, which DOS would open
// as the device, never as the file.
dos::DosError FindParentAndName(FatVolume& volume, std::string_view path, ParentAndName& result)
{
    std::string_view directory;
    std::string_view last;
    if (!SplitLastComponent(path, directory, last))
        return dos::error::PathNotFound;
    if (dos::DosError e = FindDirectory(volume, directory, result.lineage))
        return e;
    if (!ParseShortName(last, result.name))
        return dos::error::PathNotFound;
    if (dos::IsDeviceName(last))
        return dos::error::AccessDenied;
    if (dos::DosError e = CheckDirectoryForWriting(volume, result.lineage))
        return e;
    if (dos::DosError e = Directory::Open(volume, result.lineage.Current(), result.directory))
        return e;
    return FindName(result.directory, volume.Geometry(), result.name, result.existing);
}

// A free slot in `directory`, growing a subdirectory when every slot is
// taken. DOS answers error::AccessDenied when no slot can be had.
dos::DosError ClaimSlot(Directory& directory, std::uint32_t& index)
{
    for (index = 0; index < directory.SlotCount(); ++index) {
        const std::uint8_t* slot = nullptr;
        if (dos::DosError e = directory.ReadSlot(index, slot))
            return e;
        SlotKind kind = KindOfSlot(slot);
        if (kind == SlotKind::End || kind == SlotKind::Deleted)
            return dos::error::None;
    }
    index = directory.SlotCount();
    dos::DosError e = directory.Grow();
    return e == dos::error::DiskFull ? dos::error::AccessDenied : e;
}

// Marks a slot deleted, with the long-name parts in front of it that belong to its name.
dos::DosError MarkDeleted(Directory& directory, std::uint32_t index)
{
    std::uint8_t* slot = nullptr;
    if (dos::DosError e = directory.ChangeSlot(index, slot))
        return e;
    std::uint8_t checksum = LongNameChecksum(slot);
    slot[0] = DeletedSlotMark;
    while (index > 0) {
        --index;
        const std::uint8_t* part = nullptr;
        if (dos::DosError e = directory.ReadSlot(index, part))
            return e;
        if (KindOfSlot(part) != SlotKind::LongNamePart || part[13] != checksum)
            break;
        bool last = (part[0] & LastLongNamePart) != 0;
        std::uint8_t* changed = nullptr;
        if (dos::DosError e = directory.ChangeSlot(index, changed))
            return e;
        changed[0] = DeletedSlotMark;
        if (last)
            break;
    }
    return dos::error::None;
}

dos::DosError DeleteSlot(FatVolume& volume, const EntryPlace& place)
{
    Directory directory;
    if (dos::DosError e = Directory::Open(volume, place.directoryCluster, directory))
        return e;
    if (dos::DosError e = MarkDeleted(directory, place.slot))
        return e;
    return volume.FlushDirectories();
}

DirectoryRecord NewRecord(const ShortName& name, std::uint8_t attributes, dos::DosDateTime now,
                          std::uint32_t firstCluster)
{
    DirectoryRecord record;
    record.name = name;
    record.attributes = attributes;
    record.writeDate = now.date;
    record.writeTime = now.time;
    record.firstCluster = std::uint16_t(firstCluster);
    return record;
}

}  // namespace

dos::DosError LocateEntry(FatVolume& volume, std::string_view path, LocatedEntry& entry)
{
    std::string_view directoryPath;
    std::string_view last;
    if (!SplitLastComponent(path, directoryPath, last))
        return dos::error::PathNotFound;
    DirectoryLineage lineage;
    if (dos::DosError e = FindDirectory(volume, directoryPath, lineage))
        return e;
    ShortName name{};
    if (!ParseShortName(last, name))
        return dos::error::FileNotFound;
    Directory directory;
    if (dos::DosError e = Directory::Open(volume, lineage.Current(), directory))
        return e;
    std::optional<FoundEntry> found;
    if (dos::DosError e = FindName(directory, volume.Geometry(), name, found))
        return e;
    if (!found)
        return dos::error::FileNotFound;
    if ((found->record.attributes & dos::attribute::Directory) && lineage.Contains(found->record.firstCluster))
        return DamagedStructure;
    static_cast<FoundEntry&>(entry) = *found;
    entry.lineage = std::move(lineage);
    return dos::error::None;
}

dos::DosError CreateFile(FatVolume& volume, std::string_view path, std::uint8_t attributes, dos::DosDateTime now,
                         FoundEntry& created)
{
    if (dos::DosError e = volume.CheckWritable())
        return e;
    if (attributes & (dos::attribute::Directory | dos::attribute::VolumeLabel | UnknownAttributes))
        return dos::error::AccessDenied;
    ParentAndName target;
    if (dos::DosError e = FindParentAndName(volume, path, target))
        return e;
    Directory& directory = target.directory;
    const std::optional<FoundEntry>& found = target.existing;
    std::uint8_t newAttributes = attributes | dos::attribute::Archive;

    if (found) {
        if (found->record.attributes & (dos::attribute::Directory | dos::attribute::ReadOnly))
            return dos::error::AccessDenied;
        OpenFile old;
        if (dos::DosError e = LoadFile(volume, found->place, old))
            return e;
        if (dos::DosError e = CheckChainIsItsOwn(volume, old.chain))
            return e;
        DirectoryRecord record = found->record;
        record.attributes = newAttributes;
        record.size = 0;
        record.firstCluster = 0;
        record.writeDate = now.date;
        record.writeTime = now.time;
        if (dos::DosError e = WriteRecord(volume, found->place, record))
            return e;
        if (dos::DosError e = volume.FlushDirectories())
            return e;
        created = FoundEntry{found->place, record};
        return FreeClusters(volume, old.chain);
    }

    std::uint32_t index = 0;
    if (dos::DosError e = ClaimSlot(directory, index))
        return e;
    EntryPlace place{directory.FirstCluster(), index};
    DirectoryRecord record = NewRecord(target.name, newAttributes, now, 0);
    if (dos::DosError e = WriteRecord(volume, place, record))
        return e;
    if (dos::DosError e = volume.FlushDirectories())
        return e;
    created = FoundEntry{place, record};
    return dos::error::None;
}

dos::DosError DeleteFile(FatVolume& volume, const LocatedEntry& entry)
{
    if (dos::DosError e = volume.CheckWritable())
        return e;
    if (dos::DosError e = CheckDirectoryForWriting(volume, entry.lineage))
        return e;
    if (entry.record.attributes & (dos::attribute::Directory | dos::attribute::ReadOnly))
        return dos::error::AccessDenied;
    OpenFile file;
    dos::DosError loaded = LoadFile(volume, entry.place, file);
    // A file whose chain is damaged still goes; its clusters stay taken
    // (lost), since freeing a chain of unknown extent could free another file's.
    if (loaded != dos::error::None && loaded != DamagedStructure)
        return loaded;
    // A file that shares clusters with another stays as it is: freeing its
    // chain would free the other's clusters, and deleting only its entry
    // would leave the other's clusters linked from a chain no one holds.
    if (loaded == dos::error::None)
        if (dos::DosError e = CheckChainIsItsOwn(volume, file.chain))
            return e;
    if (dos::DosError e = DeleteSlot(volume, entry.place))
        return e;
    if (loaded != dos::error::None)
        return dos::error::None;
    return FreeClusters(volume, file.chain);
}

dos::DosError RenameEntry(FatVolume& volume, const LocatedEntry& entry, std::string_view newPath)
{
    if (dos::DosError e = volume.CheckWritable())
        return e;
    if (dos::DosError e = CheckDirectoryForWriting(volume, entry.lineage))
        return e;
    ParentAndName target;
    if (dos::DosError e = FindParentAndName(volume, newPath, target))
        return e;
    if (target.existing)
        return dos::error::AccessDenied;
    Directory& directory = target.directory;

    DirectoryRecord record = entry.record;
    record.name = target.name;
    if (directory.FirstCluster() == entry.place.directoryCluster) {
        // Same directory: the slot keeps its place; long-name parts of the old name go.
        if (dos::DosError e = MarkDeleted(directory, entry.place.slot))
            return e;
        if (dos::DosError e = WriteRecord(volume, entry.place, record))
            return e;
        return volume.FlushDirectories();
    }
    if (entry.record.attributes & dos::attribute::Directory)
        return dos::error::AccessDenied;

    // Claim the new slot first (that may grow the directory), then delete the
    // old entry, then write the new one: a failure between them loses the
    // file's clusters but never gives them two owners.
    std::uint32_t index = 0;
    if (dos::DosError e = ClaimSlot(directory, index))
        return e;
    if (dos::DosError e = DeleteSlot(volume, entry.place))
        return e;
    if (dos::DosError e = WriteRecord(volume, EntryPlace{directory.FirstCluster(), index}, record))
        return e;
    return volume.FlushDirectories();
}

dos::DosError ChangeAttributes(FatVolume& volume, const LocatedEntry& entry, std::uint8_t attributes)
{
    if (dos::DosError e = volume.CheckWritable())
        return e;
    if (dos::DosError e = CheckDirectoryForWriting(volume, entry.lineage))
        return e;
    bool isDirectory = (entry.record.attributes & dos::attribute::Directory) != 0;
    if (attributes & (dos::attribute::VolumeLabel | UnknownAttributes))
        return dos::error::AccessDenied;
    if ((attributes & dos::attribute::Directory) && !isDirectory)
        return dos::error::AccessDenied;
    DirectoryRecord record = entry.record;
    record.attributes = std::uint8_t((attributes & dos::attribute::Settable) |
                                     (isDirectory ? dos::attribute::Directory : 0));
    if (dos::DosError e = WriteRecord(volume, entry.place, record))
        return e;
    return volume.FlushDirectories();
}

dos::DosError MakeDirectory(FatVolume& volume, std::string_view path, dos::DosDateTime now)
{
    if (dos::DosError e = volume.CheckWritable())
        return e;
    ParentAndName target;
    if (dos::DosError e = FindParentAndName(volume, path, target))
        return e;
    if (target.existing)
        return dos::error::AccessDenied;
    Directory& parent = target.directory;
    std::uint32_t index = 0;
    if (dos::DosError e = ClaimSlot(parent, index))
        return e;
    std::vector<std::uint32_t> free;
    if (dos::DosError e = volume.Fat().FindFree(1, free))
        return e;
    if (free.empty())
        return dos::error::AccessDenied;
    std::uint32_t cluster = free.front();

    // The new directory's cluster: cleared, with "." and "..".
    const VolumeGeometry& g = volume.Geometry();
    std::uint64_t first = g.FirstSectorOfCluster(cluster);
    for (std::uint32_t i = 1; i < g.SectorsPerCluster(); ++i)
        volume.DirectorySectors().Fill(first + i);
    std::uint8_t* sector = volume.DirectorySectors().Fill(first);
    ShortName dot{};
    dot.fill(' ');
    dot[0] = '.';
    ShortName dotDot = dot;
    dotDot[1] = '.';
    EncodeRecord(NewRecord(dot, dos::attribute::Directory, now, cluster), sector);
    EncodeRecord(NewRecord(dotDot, dos::attribute::Directory, now, parent.FirstCluster()), sector + DirectorySlotBytes);
    if (dos::DosError e = volume.FlushDirectories())
        return e;

    if (dos::DosError e = volume.Fat().Set(cluster, volume.Fat().EndOfChain()))
        return e;
    if (dos::DosError e = volume.FlushFat())
        return e;

    if (dos::DosError e = WriteRecord(volume, EntryPlace{parent.FirstCluster(), index},
                                      NewRecord(target.name, dos::attribute::Directory, now, cluster)))
        return e;
    return volume.FlushDirectories();
}

dos::DosError RemoveDirectory(FatVolume& volume, const LocatedEntry& entry)
{
    if (dos::DosError e = volume.CheckWritable())
        return e;
    if (!(entry.record.attributes & dos::attribute::Directory))
        return dos::error::PathNotFound;
    if (entry.record.attributes & dos::attribute::ReadOnly)
        return dos::error::AccessDenied;
    if (dos::DosError e = CheckDirectoryForWriting(volume, entry.lineage))
        return e;
    if (dos::DosError e = CheckSubdirectoryForWriting(volume, entry.lineage, entry.record.firstCluster))
        return e;
    Directory directory;
    if (dos::DosError e = Directory::Open(volume, entry.record.firstCluster, directory))
        return e;
    bool empty = false;
    if (dos::DosError e = IsDirectoryEmpty(directory, empty))
        return e;
    if (!empty)
        return dos::error::AccessDenied;
    std::vector<std::uint32_t> chain;
    if (dos::DosError e = volume.ReadChain(entry.record.firstCluster, chain))
        return e;
    if (dos::DosError e = DeleteSlot(volume, entry.place))
        return e;
    return FreeClusters(volume, chain);
}

}  // namespace fat
