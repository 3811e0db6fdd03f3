#include "platform/fat/directory_check.h"

#include <vector>

#include "platform/fat/chain_ownership.h"
#include "platform/fat/directory.h"
#include "platform/fat/fat_errors.h"
#include "platform/fat/short_name.h"

namespace fat {
namespace {

// Whether slot `index` holds the "." (or "..") entry naming `cluster`.
dos::DosError CheckDotSlot(Directory& directory, std::uint32_t index, std::uint32_t cluster)
{
    const std::uint8_t* slot = nullptr;
    if (dos::DosError e = directory.ReadSlot(index, slot))
        return e;
    if (KindOfSlot(slot) != SlotKind::InUse)
        return DamagedStructure;
    DirectoryRecord record = DecodeRecord(slot);
    bool named = index == 0 ? IsDotEntry(record.name) : IsDotDotEntry(record.name);
    if (!named || !(record.attributes & dos::attribute::Directory) || record.firstCluster != cluster)
        return DamagedStructure;
    return dos::error::None;
}

}  // namespace

dos::DosError CheckSubdirectoryForWriting(FatVolume& volume, const DirectoryLineage& lineage, std::uint32_t cluster)
{
    Directory directory;
    if (dos::DosError e = Directory::Open(volume, cluster, directory))
        return e;
    if (directory.SlotCount() < 2)
        return DamagedStructure;
    if (dos::DosError e = CheckDotSlot(directory, 0, cluster))
        return e;
    if (dos::DosError e = CheckDotSlot(directory, 1, lineage.Current()))
        return e;
    std::vector<std::uint32_t> chain;
    if (dos::DosError e = volume.ReadChain(cluster, chain))
        return e;
    return CheckChainIsItsOwn(volume, chain);
}

dos::DosError CheckDirectoryForWriting(FatVolume& volume, const DirectoryLineage& lineage)
{
    if (lineage.clusters.size() < 2)
        return dos::error::None;
    DirectoryLineage parent = lineage;
    parent.clusters.pop_back();
    return CheckSubdirectoryForWriting(volume, parent, lineage.Current());
}

}  // namespace fat
