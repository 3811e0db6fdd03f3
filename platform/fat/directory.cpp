#include "platform/fat/directory.h"

#include <algorithm>

#include "platform/fat/directory_record.h"
#include "platform/fat/fat_errors.h"

namespace fat {

dos::DosError Directory::Open(FatVolume& volume, std::uint32_t firstCluster, Directory& directory)
{
    directory = Directory();
    directory.volume_ = &volume;
    directory.firstCluster_ = firstCluster;
    const VolumeGeometry& g = volume.Geometry();
    if (firstCluster == 0) {
        directory.slotCount_ = g.parameters.rootEntryCount;
        return dos::error::None;
    }
    if (dos::DosError e = volume.ReadChain(firstCluster, directory.clusters_))
        return e;
    std::uint64_t slots = std::uint64_t(directory.clusters_.size()) * g.BytesPerCluster() / DirectorySlotBytes;
    directory.slotCount_ = std::uint32_t(std::min<std::uint64_t>(slots, MaximumDirectorySlots));
    return dos::error::None;
}

std::uint64_t Directory::SectorOfSlot(std::uint32_t index, std::uint32_t& offset) const
{
    const VolumeGeometry& g = volume_->Geometry();
    std::uint64_t byte = std::uint64_t(index) * DirectorySlotBytes;
    offset = std::uint32_t(byte % g.BytesPerSector());
    if (IsRoot())
        return g.firstRootSector + byte / g.BytesPerSector();
    std::uint32_t cluster = clusters_[byte / g.BytesPerCluster()];
    return g.FirstSectorOfCluster(cluster) + (byte % g.BytesPerCluster()) / g.BytesPerSector();
}

dos::DosError Directory::ReadSlot(std::uint32_t index, const std::uint8_t*& slot)
{
    if (index >= slotCount_)
        return DamagedStructure;
    std::uint32_t offset = 0;
    std::uint64_t sector = SectorOfSlot(index, offset);
    const std::uint8_t* bytes = nullptr;
    if (dos::DosError e = volume_->DirectorySectors().Read(sector, bytes))
        return e;
    slot = bytes + offset;
    return dos::error::None;
}

dos::DosError Directory::ChangeSlot(std::uint32_t index, std::uint8_t*& slot)
{
    if (index >= slotCount_)
        return DamagedStructure;
    std::uint32_t offset = 0;
    std::uint64_t sector = SectorOfSlot(index, offset);
    std::uint8_t* bytes = nullptr;
    if (dos::DosError e = volume_->DirectorySectors().Change(sector, bytes))
        return e;
    slot = bytes + offset;
    return dos::error::None;
}

dos::DosError Directory::Grow()
{
    const VolumeGeometry& g = volume_->Geometry();
    if (IsRoot() || slotCount_ >= MaximumDirectorySlots)
        return dos::error::AccessDenied;
    FatTable& fat = volume_->Fat();
    std::vector<std::uint32_t> found;
    if (dos::DosError e = fat.FindFree(1, found))
        return e;
    if (found.empty())
        return dos::error::DiskFull;
    std::uint32_t cluster = found.front();

    SectorCache& sectors = volume_->DirectorySectors();
    std::uint64_t first = g.FirstSectorOfCluster(cluster);
    for (std::uint32_t i = 0; i < g.SectorsPerCluster(); ++i)
        sectors.Fill(first + i);
    if (dos::DosError e = volume_->FlushDirectories())
        return e;
    if (dos::DosError e = fat.Set(cluster, fat.EndOfChain()))
        return e;
    if (dos::DosError e = volume_->FlushFat())
        return e;
    if (dos::DosError e = fat.Set(clusters_.back(), cluster))
        return e;
    if (dos::DosError e = volume_->FlushFat())
        return e;

    clusters_.push_back(cluster);
    std::uint64_t slots = std::uint64_t(clusters_.size()) * g.BytesPerCluster() / DirectorySlotBytes;
    slotCount_ = std::uint32_t(std::min<std::uint64_t>(slots, MaximumDirectorySlots));
    return dos::error::None;
}

}  // namespace fat
