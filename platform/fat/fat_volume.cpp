#include "platform/fat/fat_volume.h"

#include <array>
#include <span>

#include "platform/fat/boot_sector.h"
#include "platform/fat/fat_errors.h"

namespace fat {
namespace {

dos::DosError MountError(DeviceStatus status)
{
    // Too small to hold a boot sector: not a DOS disk.
    return status == DeviceStatus::BadParameter ? dos::error::UnknownMedia : ReadError(status);
}

}  // namespace

dos::DosError FatVolume::Mount(BlockDevice& device, std::unique_ptr<FatVolume>& volume)
{
    volume.reset();
    if (device.SetSectorSize(MinimumSectorSize) != DeviceStatus::Ok)
        return dos::error::UnknownMedia;
    std::array<std::uint8_t, BootSectorBytes> boot{};
    if (DeviceStatus status = device.Read(0, 1, boot.data()); status != DeviceStatus::Ok)
        return MountError(status);

    GeometryResult layout = LayOutVolume(ReadBootParameters(boot));
    if (!layout.geometry) {
        // A DOS 1.x disk has no parameter block; its FAT names its format.
        std::array<std::uint8_t, BootSectorBytes> fatStart{};
        if (device.Read(1, 1, fatStart.data()) != DeviceStatus::Ok)
            return dos::error::UnknownMedia;
        std::optional<BootParameters> early = EarlyDosParameters(
            std::span<const std::uint8_t, 3>(fatStart.data(), 3), device.SectorCount() * MinimumSectorSize);
        if (!early)
            return dos::error::UnknownMedia;
        layout = LayOutVolume(*early);
        if (!layout.geometry)
            return dos::error::UnknownMedia;
    }
    if (device.SetSectorSize(layout.geometry->BytesPerSector()) != DeviceStatus::Ok)
        return dos::error::UnknownMedia;
    // A medium cut short may lack data clusters, but the FAT and root must be there.
    if (device.SectorCount() < layout.geometry->firstDataSector) {
        device.SetSectorSize(MinimumSectorSize);
        return dos::error::UnknownMedia;
    }
    volume = std::make_unique<FatVolume>(device, *layout.geometry);
    return dos::error::None;
}

FatVolume::FatVolume(BlockDevice& device, const VolumeGeometry& geometry)
    : device_(device), geometry_(geometry), fat_(device, geometry), directorySectors_(device)
{
}

dos::DosError FatVolume::ReadChain(std::uint32_t first, std::vector<std::uint32_t>& clusters)
{
    clusters.clear();
    if (!geometry_.IsDataCluster(first))
        return DamagedStructure;
    std::uint32_t cluster = first;
    for (;;) {
        if (clusters.size() >= geometry_.clusterCount)
            return DamagedStructure;  // more links than clusters: the chain loops
        clusters.push_back(cluster);
        std::uint32_t next = 0;
        if (dos::DosError e = fat_.Get(cluster, next))
            return e;
        switch (fat_.Classify(next)) {
        case FatEntryKind::Next: cluster = next; break;
        case FatEntryKind::Last: return dos::error::None;
        case FatEntryKind::Free:
        case FatEntryKind::Bad:
        case FatEntryKind::Invalid: return DamagedStructure;
        }
    }
}

dos::DosError FatVolume::ReadSectors(std::uint64_t first, std::uint32_t count, std::uint8_t* buffer)
{
    return ReadError(device_.Read(first, count, buffer));
}

dos::DosError FatVolume::WriteSectors(std::uint64_t first, std::uint32_t count, const std::uint8_t* buffer)
{
    return WriteError(device_.Write(first, count, buffer));
}

dos::DosError FatVolume::CheckWritable()
{
    return device_.IsWriteProtected() ? dos::error::WriteProtected : dos::error::None;
}

dos::DosError FatVolume::FlushFat()
{
    return fat_.Flush();
}

dos::DosError FatVolume::FlushDirectories()
{
    return directorySectors_.Flush();
}

dos::DosError FatVolume::Sync()
{
    return WriteError(device_.Sync());
}

void FatVolume::DropCaches()
{
    fat_.Drop();
    directorySectors_.Drop();
}

}  // namespace fat
