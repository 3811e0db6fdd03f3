#pragma once
// A medium at a host path in any image format: raw images and devices as
// HostMediumSource opens them, the imaging tools' formats through libdsk
// (libdsk_block_device.h). The format is read from the file's first bytes
// at every opening, so an image replaced by one of another format is read
// right. A read-only source refuses every write at the seam
// (WriteProtected) and opens raw images read-only, so nothing it serves can
// change the image.

#include <memory>
#include <string>

#include "platform/fat/host_medium.h"
#include "platform/fat/medium_source.h"

namespace fat {

enum class MediumAccess { ReadWrite, ReadOnly };

class ImageMediumSource : public MediumSource {
public:
    ImageMediumSource(std::string hostPath, MediumAccess access);

    DeviceStatus Probe(MediumIdentity& identity) override;
    DeviceStatus Open(std::unique_ptr<BlockDevice>& device) override;
    bool IdentityShowsEveryChange(const MediumIdentity& identity) const override;

private:
    std::string hostPath_;
    MediumAccess access_;
    HostMediumSource host_;
};

}  // namespace fat
