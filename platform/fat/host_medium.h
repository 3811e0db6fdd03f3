#pragma once
// A medium at a host path: a floppy image file or a block device such as
// /dev/fd0. A missing target (dangling link, empty drive) is NotReady; an
// image or device that cannot be opened for writing is opened read-only and
// refuses writes with WriteProtected. A block device is read and written
// past the kernel's page cache (O_DIRECT) and, for /dev/fd*, reports the
// drive's change line.

#include <memory>
#include <string>

#include "platform/fat/medium_source.h"

namespace fat {

class HostMediumSource : public MediumSource {
public:
    explicit HostMediumSource(std::string hostPath);

    DeviceStatus Probe(MediumIdentity& identity) override;
    DeviceStatus Open(std::unique_ptr<BlockDevice>& device) override;
    bool IdentityShowsEveryChange(const MediumIdentity& identity) const override;
    bool IdentityFollowsWrites() const override { return imageFile_; }

private:
    std::string hostPath_;
    bool imageFile_ = false;  // the last probe found a regular file
};

// Opens a host image file or block device directly (the source uses this).
DeviceStatus OpenHostBlockDevice(const std::string& hostPath, std::unique_ptr<BlockDevice>& device);

}  // namespace fat
