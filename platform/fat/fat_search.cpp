#include "platform/fat/fat_search.h"

#include "platform/fat/directory.h"
#include "platform/fat/fat_errors.h"
#include "platform/fat/short_name.h"

namespace fat {

bool MaskAdmits(std::uint8_t mask, EntryKind kind, std::uint8_t attributes)
{
    if (mask == dos::attribute::VolumeLabel)
        return kind == EntryKind::Label;
    constexpr std::uint8_t OnlyWhenAsked = dos::attribute::Hidden | dos::attribute::System |
                                           dos::attribute::Directory | dos::attribute::VolumeLabel;
    return (attributes & OnlyWhenAsked & ~mask) == 0;
}

FatSearch::FatSearch(std::shared_ptr<MountedMedium> medium, DirectoryLineage lineage, NamePattern pattern,
                     std::uint8_t attributeMask)
    : medium_(std::move(medium)), generation_(medium_->Generation()), lineage_(std::move(lineage)),
      pattern_(pattern), mask_(attributeMask)
{
}

dos::DosError FatSearch::Next(dos::DirectoryEntry& entry)
{
    if (finished_)
        return dos::error::NoMoreFiles;
    bool entryDamaged = false;
    dos::DosError result = NextEntry(entry, entryDamaged);
    // A damaged entry is skipped and the search goes on after it; any other
    // failure (the medium gone or changed, the directory unreadable) ends it.
    if (result != dos::error::None && !entryDamaged)
        finished_ = true;
    return result;
}

dos::DosError FatSearch::NextEntry(dos::DirectoryEntry& entry, bool& entryDamaged)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Look))
        return e;
    if (medium_->Generation() != generation_)
        return StaleHandle;
    FatVolume& volume = medium_->Volume();
    Directory directory;
    if (dos::DosError e = Directory::Open(volume, lineage_.Current(), directory))
        return e;
    while (nextSlot_ < directory.SlotCount()) {
        std::uint32_t index = nextSlot_++;
        const std::uint8_t* slot = nullptr;
        if (dos::DosError e = directory.ReadSlot(index, slot))
            return e;
        SlotKind slotKind = KindOfSlot(slot);
        if (slotKind == SlotKind::End)
            break;
        if (slotKind != SlotKind::InUse)
            continue;
        DirectoryRecord record = DecodeRecord(slot);
        EntryKind kind = JudgeEntry(record, index, directory.IsRoot(), volume.Geometry());
        // A directory inside itself counts as damage too.
        if (kind == EntryKind::Damaged || (kind == EntryKind::Subdirectory && lineage_.Contains(record.firstCluster))) {
            entryDamaged = true;
            return DamagedStructure;
        }
        if (kind == EntryKind::Ignored || !MaskAdmits(mask_, kind, record.attributes) ||
            !pattern_.Matches(record.name))
            continue;
        entry.name = kind == EntryKind::Label ? LabelSearchName(record.name) : SearchName(record.name);
        entry.attributes = record.attributes;
        entry.stamp = dos::DosDateTime{record.writeDate, record.writeTime};
        entry.size = kind == EntryKind::File ? record.size : 0;
        return dos::error::None;
    }
    finished_ = true;
    return dos::error::NoMoreFiles;
}

}  // namespace fat
