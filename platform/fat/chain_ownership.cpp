#include "platform/fat/chain_ownership.h"

#include "platform/fat/directory.h"
#include "platform/fat/fat_errors.h"
#include "platform/fat/short_name.h"

namespace fat {
namespace {

// Counts (up to 2) the entries of every directory of the volume that can be
// read which name each cluster as their first. A directory that cannot be
// read is passed over: what it names is not known, and refusing every
// change for it would help no one.
void CountFirstClusters(FatVolume& volume, std::vector<std::uint8_t>& named)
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
            if (named[record.firstCluster] < 2)
                ++named[record.firstCluster];
            if ((record.attributes & dos::attribute::Directory) && !listed[record.firstCluster]) {
                listed[record.firstCluster] = true;
                pending.push_back(record.firstCluster);
            }
        }
    }
}

}  // namespace

dos::DosError CheckChainIsItsOwn(FatVolume& volume, const std::vector<std::uint32_t>& chain)
{
    if (chain.empty())
        return dos::error::None;
    const VolumeGeometry& g = volume.Geometry();
    FatTable& fat = volume.Fat();
    std::vector<std::uint8_t> named(g.ClusterLimit(), 0);
    CountFirstClusters(volume, named);
    std::vector<std::uint8_t> links(g.ClusterLimit(), 0);
    for (std::uint32_t cluster = 2; cluster < g.ClusterLimit(); ++cluster) {
        std::uint32_t next = 0;
        if (dos::DosError e = fat.Get(cluster, next))
            return e;
        if (fat.Classify(next) == FatEntryKind::Next && links[next] < 2)
            ++links[next];
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        bool first = i == 0;
        if (links[chain[i]] != (first ? 0 : 1) || named[chain[i]] > (first ? 1 : 0))
            return DamagedStructure;
    }
    return dos::error::None;
}

}  // namespace fat
