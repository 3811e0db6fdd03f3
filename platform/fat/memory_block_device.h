#pragma once
// A block device over bytes held in memory: for tests, fuzzing and anything
// that wants a medium without a host file. A size that is not a whole number
// of sectors leaves its tail unreachable, as on a real device.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/fat/block_device.h"
#include "platform/fat/medium_source.h"

namespace fat {

class MemoryBlockDevice : public BlockDevice {
public:
    // The bytes are shared so that a test can look at the medium while the
    // driver holds the device.
    explicit MemoryBlockDevice(std::shared_ptr<std::vector<std::uint8_t>> bytes, bool writeProtected = false);

    DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override;
    DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer) override;
    std::uint32_t SectorSize() const override { return sectorSize_; }
    DeviceStatus SetSectorSize(std::uint32_t bytes) override;
    std::uint64_t SectorCount() const override;
    bool IsWriteProtected() const override { return writeProtected_; }
    DeviceStatus Sync() override { return DeviceStatus::Ok; }

private:
    std::shared_ptr<std::vector<std::uint8_t>> bytes_;
    bool writeProtected_;
    std::uint32_t sectorSize_ = MinimumSectorSize;
};

// A medium in memory for a FAT drive, always present; only its size and
// boot sector tell one state of it from another.
class MemoryMediumSource : public MediumSource {
public:
    explicit MemoryMediumSource(std::shared_ptr<std::vector<std::uint8_t>> bytes, bool writeProtected = false);

    DeviceStatus Probe(MediumIdentity& identity) override;
    DeviceStatus Open(std::unique_ptr<BlockDevice>& device) override;

private:
    std::shared_ptr<std::vector<std::uint8_t>> bytes_;
    bool writeProtected_;
};

}  // namespace fat
