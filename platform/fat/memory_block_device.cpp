#include "platform/fat/memory_block_device.h"

#include <cstring>

namespace fat {

MemoryBlockDevice::MemoryBlockDevice(std::shared_ptr<std::vector<std::uint8_t>> bytes, bool writeProtected)
    : bytes_(std::move(bytes)), writeProtected_(writeProtected)
{
}

std::uint64_t MemoryBlockDevice::SectorCount() const
{
    return bytes_ ? bytes_->size() / sectorSize_ : 0;
}

DeviceStatus MemoryBlockDevice::SetSectorSize(std::uint32_t bytes)
{
    if (!IsValidSectorSize(bytes))
        return DeviceStatus::BadParameter;
    sectorSize_ = bytes;
    return DeviceStatus::Ok;
}

DeviceStatus MemoryBlockDevice::Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer)
{
    if (!bytes_)
        return DeviceStatus::NotReady;
    if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
        return DeviceStatus::BadParameter;
    if (count > 0)
        std::memcpy(buffer, bytes_->data() + firstSector * sectorSize_, std::size_t(count) * sectorSize_);
    return DeviceStatus::Ok;
}

DeviceStatus MemoryBlockDevice::Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer)
{
    if (!bytes_)
        return DeviceStatus::NotReady;
    if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
        return DeviceStatus::BadParameter;
    if (writeProtected_)
        return DeviceStatus::WriteProtected;
    if (count > 0)
        std::memcpy(bytes_->data() + firstSector * sectorSize_, buffer, std::size_t(count) * sectorSize_);
    return DeviceStatus::Ok;
}

MemoryMediumSource::MemoryMediumSource(std::shared_ptr<std::vector<std::uint8_t>> bytes, bool writeProtected)
    : bytes_(std::move(bytes)), writeProtected_(writeProtected)
{
}

DeviceStatus MemoryMediumSource::Probe(MediumIdentity& identity)
{
    if (!bytes_)
        return DeviceStatus::NotReady;
    identity = MediumIdentity();
    identity.inode = std::uint64_t(reinterpret_cast<std::uintptr_t>(bytes_.get()));
    identity.size = bytes_->size();
    return DeviceStatus::Ok;
}

DeviceStatus MemoryMediumSource::Open(std::unique_ptr<BlockDevice>& device)
{
    if (!bytes_)
        return DeviceStatus::NotReady;
    device = std::make_unique<MemoryBlockDevice>(bytes_, writeProtected_);
    return DeviceStatus::Ok;
}

}  // namespace fat
