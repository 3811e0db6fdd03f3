#include "platform/fat/fat_table.h"

#include <algorithm>
#include <cstring>

#include "platform/fat/fat_errors.h"
#include "platform/fat/little_endian.h"

namespace fat {

FatTable::FatTable(BlockDevice& device, const VolumeGeometry& geometry)
    : device_(device), geometry_(geometry),
      bytes_(std::size_t(geometry.parameters.sectorsPerFat) * geometry.BytesPerSector()),
      loaded_(geometry.parameters.sectorsPerFat, false), changed_(geometry.parameters.sectorsPerFat, false)
{
}

dos::DosError FatTable::LoadSector(std::uint32_t fatSector)
{
    if (loaded_[fatSector])
        return dos::error::None;
    std::uint32_t sectorBytes = geometry_.BytesPerSector();
    std::uint8_t* target = bytes_.data() + std::size_t(fatSector) * sectorBytes;
    DeviceStatus status = DeviceStatus::Error;
    // A sector of the first copy that cannot be read is taken from the next copy.
    for (std::uint32_t copy = 0; copy < geometry_.parameters.fatCount; ++copy) {
        std::uint64_t sector =
            std::uint64_t(geometry_.firstFatSector) + std::uint64_t(copy) * geometry_.parameters.sectorsPerFat + fatSector;
        status = device_.Read(sector, 1, target);
        if (status == DeviceStatus::Ok) {
            loaded_[fatSector] = true;
            return dos::error::None;
        }
        if (status != DeviceStatus::Error)
            break;
    }
    return ReadError(status);
}

dos::DosError FatTable::EntryBytes(std::uint32_t cluster, std::uint32_t& offset)
{
    if (!geometry_.IsDataCluster(cluster))
        return DamagedStructure;
    offset = geometry_.type == FatType::Fat12 ? cluster + cluster / 2 : cluster * 2;
    // Both bytes of the entry; a FAT12 entry may straddle two sectors.
    std::uint32_t sectorBytes = geometry_.BytesPerSector();
    if (dos::DosError e = LoadSector(offset / sectorBytes))
        return e;
    return LoadSector((offset + 1) / sectorBytes);
}

dos::DosError FatTable::Get(std::uint32_t cluster, std::uint32_t& value)
{
    std::uint32_t offset = 0;
    if (dos::DosError e = EntryBytes(cluster, offset))
        return e;
    std::uint32_t pair = LoadU16(bytes_.data() + offset);
    if (geometry_.type == FatType::Fat16)
        value = pair;
    else
        value = (cluster & 1) ? pair >> 4 : pair & 0xFFF;
    return dos::error::None;
}

dos::DosError FatTable::Set(std::uint32_t cluster, std::uint32_t value)
{
    std::uint32_t offset = 0;
    if (dos::DosError e = EntryBytes(cluster, offset))
        return e;
    std::uint8_t* entry = bytes_.data() + offset;
    if (geometry_.type == FatType::Fat16) {
        StoreU16(entry, std::uint16_t(value));
    } else if (cluster & 1) {
        entry[0] = std::uint8_t((entry[0] & 0x0F) | ((value << 4) & 0xF0));
        entry[1] = std::uint8_t(value >> 4);
    } else {
        entry[0] = std::uint8_t(value);
        entry[1] = std::uint8_t((entry[1] & 0xF0) | ((value >> 8) & 0x0F));
    }
    std::uint32_t sectorBytes = geometry_.BytesPerSector();
    changed_[offset / sectorBytes] = true;
    changed_[(offset + 1) / sectorBytes] = true;
    return dos::error::None;
}

FatEntryKind FatTable::Classify(std::uint32_t value) const
{
    std::uint32_t badMark = geometry_.type == FatType::Fat12 ? 0xFF7 : 0xFFF7;
    if (value == 0)
        return FatEntryKind::Free;
    if (geometry_.IsDataCluster(value))
        return FatEntryKind::Next;
    if (value == badMark)
        return FatEntryKind::Bad;
    if (value > badMark && value <= EndOfChain())
        return FatEntryKind::Last;
    return FatEntryKind::Invalid;
}

std::uint32_t FatTable::EndOfChain() const
{
    return geometry_.type == FatType::Fat12 ? 0xFFF : 0xFFFF;
}

dos::DosError FatTable::CountFree(std::uint32_t& freeClusters)
{
    freeClusters = 0;
    for (std::uint32_t cluster = 2; cluster < geometry_.ClusterLimit(); ++cluster) {
        std::uint32_t value = 0;
        if (dos::DosError e = Get(cluster, value))
            return e;
        if (value == 0)
            ++freeClusters;
    }
    return dos::error::None;
}

dos::DosError FatTable::FindFree(std::uint32_t wanted, std::vector<std::uint32_t>& clusters)
{
    clusters.clear();
    std::uint32_t limit = geometry_.ClusterLimit();
    if (searchStart_ < 2 || searchStart_ >= limit)
        searchStart_ = 2;
    std::uint32_t cluster = searchStart_;
    for (std::uint32_t looked = 0; looked < geometry_.clusterCount && clusters.size() < wanted; ++looked) {
        std::uint32_t value = 0;
        if (dos::DosError e = Get(cluster, value))
            return e;
        if (value == 0)
            clusters.push_back(cluster);
        cluster = cluster + 1 < limit ? cluster + 1 : 2;
    }
    searchStart_ = cluster;
    return dos::error::None;
}

bool FatTable::HasChanges() const
{
    for (bool changed : changed_) {
        if (changed)
            return true;
    }
    return false;
}

bool FatTable::OneChangedSectorHolds(std::uint32_t cluster) const
{
    if (!geometry_.IsDataCluster(cluster) || std::count(changed_.begin(), changed_.end(), true) != 1)
        return false;
    std::uint32_t offset = geometry_.type == FatType::Fat12 ? cluster + cluster / 2 : cluster * 2;
    std::uint32_t sectorBytes = geometry_.BytesPerSector();
    return changed_[offset / sectorBytes] && changed_[(offset + 1) / sectorBytes];
}

dos::DosError FatTable::Flush()
{
    std::uint32_t sectorBytes = geometry_.BytesPerSector();
    for (std::uint32_t copy = 0; copy < geometry_.parameters.fatCount; ++copy) {
        // Adjacent changed sectors go to the medium in one request.
        for (std::uint32_t fatSector = 0; fatSector < changed_.size();) {
            if (!changed_[fatSector]) {
                ++fatSector;
                continue;
            }
            std::uint32_t run = 1;
            while (fatSector + run < changed_.size() && changed_[fatSector + run])
                ++run;
            std::uint64_t sector = std::uint64_t(geometry_.firstFatSector) +
                                   std::uint64_t(copy) * geometry_.parameters.sectorsPerFat + fatSector;
            DeviceStatus status = device_.Write(sector, run, bytes_.data() + std::size_t(fatSector) * sectorBytes);
            if (status != DeviceStatus::Ok)
                return WriteError(status);
            fatSector += run;
        }
    }
    changed_.assign(changed_.size(), false);
    return dos::error::None;
}

bool FatTable::MatchesMedium(std::uint32_t count, const std::uint8_t* firstCopy) const
{
    std::size_t sectorBytes = geometry_.BytesPerSector();
    for (std::uint32_t fatSector = 0; fatSector < count && fatSector < loaded_.size(); ++fatSector) {
        const std::uint8_t* kept = bytes_.data() + fatSector * sectorBytes;
        if (loaded_[fatSector] && std::memcmp(kept, firstCopy + fatSector * sectorBytes, sectorBytes) != 0)
            return false;
    }
    return true;
}

std::uint32_t FatTable::LoadedSectorsBefore(std::uint32_t limit) const
{
    std::uint32_t covered = 0;
    for (std::uint32_t fatSector = 0; fatSector < limit && fatSector < loaded_.size(); ++fatSector) {
        if (loaded_[fatSector])
            covered = fatSector + 1;
    }
    return covered;
}

void FatTable::Drop()
{
    loaded_.assign(loaded_.size(), false);
    changed_.assign(changed_.size(), false);
}

}  // namespace fat
