#pragma once
// A medium whose block device records every sector it reads and writes and
// can be made to fail: from the k-th written sector on, every write fails,
// as when a drive dies in the middle of a call.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fat/medium_source.h"

namespace dw::test {

struct DeviceLog {
    std::vector<std::uint64_t> sectorsRead;  // in units of the sector size in force
    std::uint64_t sectorsWritten = 0;
    // Writes fail once this many sectors have been written.
    std::optional<std::uint64_t> failWritesAfter;
    bool writeFailed = false;
    // Sectors that cannot be read (a bad spot on the disk).
    std::set<std::uint64_t> unreadable;
};

// Wraps another medium source; every device it opens reports to `log`.
class RecordingMediumSource : public fat::MediumSource {
public:
    RecordingMediumSource(std::unique_ptr<fat::MediumSource> inner, std::shared_ptr<DeviceLog> log);

    fat::DeviceStatus Probe(fat::MediumIdentity& identity) override;
    fat::DeviceStatus Open(std::unique_ptr<fat::BlockDevice>& device) override;
    bool IdentityShowsEveryChange(const fat::MediumIdentity& identity) const override
    {
        return inner_->IdentityShowsEveryChange(identity);
    }
    bool IdentityFollowsWrites() const override { return inner_->IdentityFollowsWrites(); }

private:
    std::unique_ptr<fat::MediumSource> inner_;
    std::shared_ptr<DeviceLog> log_;
};

}  // namespace dw::test
