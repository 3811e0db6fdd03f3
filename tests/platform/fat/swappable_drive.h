#pragma once
// A floppy drive in memory whose floppy can be swapped while the FAT driver
// holds the device open, as with a real drive: the device stays the same,
// the sectors it gives change. With a change line it reports each swap (a
// PC floppy drive); without one it cannot tell (a USB floppy, a loop
// device). It counts every request that reaches the floppy.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/fat/medium_source.h"

namespace dw::test {

struct SwappableDrive {
    using Floppy = std::shared_ptr<std::vector<std::uint8_t>>;

    explicit SwappableDrive(Floppy first, bool hasChangeLine) : floppy(std::move(first)), changeLine(hasChangeLine) {}
    // Takes the floppy out and puts `next` in.
    void Insert(Floppy next)
    {
        floppy = std::move(next);
        swappedSincePoll = true;
    }

    Floppy floppy;
    bool changeLine;
    bool swappedSincePoll = false;
    std::uint64_t readRequests = 0;
    std::uint64_t sectorsRead = 0;
    std::vector<std::uint32_t> writeRequests;  // sectors in each
    std::uint64_t hostCacheDrops = 0;
};

class SwappableMediumSource : public fat::MediumSource {
public:
    explicit SwappableMediumSource(std::shared_ptr<SwappableDrive> drive) : drive_(std::move(drive)) {}

    // A device node: its identity never changes.
    fat::DeviceStatus Probe(fat::MediumIdentity& identity) override;
    fat::DeviceStatus Open(std::unique_ptr<fat::BlockDevice>& device) override;

private:
    std::shared_ptr<SwappableDrive> drive_;
};

}  // namespace dw::test
