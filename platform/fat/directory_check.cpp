#include "platform/fat/directory_check.h"

#include <vector>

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

// Marks the first cluster of every entry in every directory of the volume
// that can be read. A directory that cannot be read is passed over: what it
// names is not known, and refusing every write for it would help no one.
void MarkFirstClusters(FatVolume& volume, std::vector<bool>& named)
{
    const VolumeGeometry& g = volume.Geometry();
    std::vector<bool> listed(g.ClusterLimit(), false);
    std::vector<std::uint32_t> pending{0};
    while (!pending.empty()) {
        Directory directory;
        const std::uint32_t first = pending.back();
        pending.pop_back();
        if (Directory::Open(volume, first, directory))
            continue;
        for (std::uint32_t index = 0; index < directory.SlotCount(); ++index) {
            const std::uint8_t* slot = nullptr;
            if (directory.ReadSlot(index, slot) || KindOfSlot(slot) == SlotKind::End)
                break;
            if (KindOfSlot(slot) != SlotKind::InUse)
                continue;
            DirectoryRecord record = DecodeRecord(slot);
            if (IsDotEntry(record.name) || IsDotDotEntry(record.name) || !g.IsDataCluster(record.firstCluster))
                continue;
            named[record.firstCluster] = true;
            if ((record.attributes & dos::attribute::Directory) && !listed[record.firstCluster]) {
                listed[record.firstCluster] = true;
                pending.push_back(record.firstCluster);
            }
        }
    }
}

// Whether the chain's first cluster is the head of no other chain's link and
// each later cluster is linked from its own chain alone and is no entry's
// first cluster. The whole FAT and every directory are read: on a floppy a
// few dozen sectors.
dos::DosError CheckChainIsItsOwn(FatVolume& volume, const std::vector<std::uint32_t>& chain)
{
    const VolumeGeometry& g = volume.Geometry();
    FatTable& fat = volume.Fat();
    std::vector<bool> named(g.ClusterLimit(), false);
    if (chain.size() > 1)
        MarkFirstClusters(volume, named);
    std::vector<std::uint8_t> links(g.ClusterLimit(), 0);
    for (std::uint32_t cluster = 2; cluster < g.ClusterLimit(); ++cluster) {
        std::uint32_t next = 0;
        if (dos::DosError e = fat.Get(cluster, next))
            return e;
        if (fat.Classify(next) == FatEntryKind::Next && links[next] < 2)
            ++links[next];
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (links[chain[i]] != (i == 0 ? 0 : 1) || (i > 0 && named[chain[i]]))
            return DamagedStructure;
    }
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
