/*
 * Plays a floppy drive from memory, where the device stays open while the floppy under it changes.
 * The device keeps no copy of the floppy: each request goes through the shared SwappableDrive to
 * whatever floppy is in at that moment, so an Insert takes effect at the next read or write.
 * Requests are counted in the drive as well, which lets a test read the totals without reaching
 * the device.
 */
#include "tests/platform/fat/swappable_drive.h"

#include <cstring>

namespace dw::test {
namespace {

class SwappableDevice : public fat::BlockDevice {
public:
    explicit SwappableDevice(std::shared_ptr<SwappableDrive> drive) : drive_(std::move(drive)) {}

    fat::DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override
    {
        // Checked against the floppy now in the drive, before the counters move, so a refused
        // request is not counted.
        if (!fat::IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return fat::DeviceStatus::BadParameter;
        ++drive_->readRequests;
        drive_->sectorsRead += count;
        std::memcpy(buffer, drive_->floppy->data() + firstSector * sectorSize_, std::size_t(count) * sectorSize_);
        return fat::DeviceStatus::Ok;
    }

    fat::DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer) override
    {
        if (!fat::IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return fat::DeviceStatus::BadParameter;
        drive_->writeRequests.push_back(count);
        // The bytes land in the vector that the test handed in, so a test still holding that
        // floppy sees the write at once.
        std::memcpy(drive_->floppy->data() + firstSector * sectorSize_, buffer, std::size_t(count) * sectorSize_);
        return fat::DeviceStatus::Ok;
    }

    std::uint32_t SectorSize() const override { return sectorSize_; }
    fat::DeviceStatus SetSectorSize(std::uint32_t bytes) override
    {
        if (!fat::IsValidSectorSize(bytes))
            return fat::DeviceStatus::BadParameter;
        sectorSize_ = bytes;
        return fat::DeviceStatus::Ok;
    }
    // Worked out anew on each call because floppies may differ in size: 1,474,560 bytes at 512 a
    // sector give 2880.
    std::uint64_t SectorCount() const override { return drive_->floppy->size() / sectorSize_; }
    bool IsWriteProtected() const override { return false; }
    fat::DeviceStatus Sync() override { return fat::DeviceStatus::Ok; }

    fat::MediumChange PollMediumChange() override
    {
        if (!drive_->changeLine)
            return fat::MediumChange::Unknown;
        // Asking clears the flag, so one swap is reported once. The flag belongs to the drive, so
        // devices sharing a drive share that single report.
        const bool swapped = drive_->swappedSincePoll;
        drive_->swappedSincePoll = false;
        return swapped ? fat::MediumChange::Changed : fat::MediumChange::Same;
    }
    void DropHostCache() override { ++drive_->hostCacheDrops; }

private:
    std::shared_ptr<SwappableDrive> drive_;
    std::uint32_t sectorSize_ = fat::MinimumSectorSize;
};

}  // namespace

fat::DeviceStatus SwappableMediumSource::Probe(fat::MediumIdentity& identity)
{
    // The same answer whichever floppy is in, so a swap can show only through the change line or
    // the sectors read.
    identity = fat::MediumIdentity();
    identity.inode = 1;
    return fat::DeviceStatus::Ok;
}

fat::DeviceStatus SwappableMediumSource::Open(std::unique_ptr<fat::BlockDevice>& device)
{
    device = std::make_unique<SwappableDevice>(drive_);
    return fat::DeviceStatus::Ok;
}

}  // namespace dw::test
