/*
 * Serves a floppy image at a host path, choosing at each opening between plain host access and
 * libdsk by the format found. Probing goes to the host source whatever the format, since both ways
 * lead to the same file. Read-only access takes one of two ways: libdsk gets it as a flag, a raw
 * image is wrapped in a device that turns writes away.
 */
#include "platform/fat/image_medium.h"

#include "platform/fat/image_format.h"
#include "platform/fat/libdsk_block_device.h"

namespace fat {
namespace {

// Hands every call to another device but refuses writes.
class ReadOnlyBlockDevice : public BlockDevice {
public:
    explicit ReadOnlyBlockDevice(std::unique_ptr<BlockDevice> inner) : inner_(std::move(inner)) {}

    DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override
    {
        return inner_->Read(firstSector, count, buffer);
    }
    DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t*) override
    {
        // The range is checked first, so a request off the medium answers BadParameter here too
        // and WriteProtected is kept for requests that could have been served.
        if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return DeviceStatus::BadParameter;
        return DeviceStatus::WriteProtected;
    }
    std::uint32_t SectorSize() const override { return inner_->SectorSize(); }
    DeviceStatus SetSectorSize(std::uint32_t bytes) override { return inner_->SetSectorSize(bytes); }
    std::uint64_t SectorCount() const override { return inner_->SectorCount(); }
    bool IsWriteProtected() const override { return true; }
    DeviceStatus Sync() override { return DeviceStatus::Ok; }

private:
    std::unique_ptr<BlockDevice> inner_;
};

DeviceStatus OpenRawReadOnly(const std::string& hostPath, std::unique_ptr<BlockDevice>& device)
{
    std::unique_ptr<BlockDevice> inner;
    if (DeviceStatus opened = OpenHostBlockDevice(hostPath, inner); opened != DeviceStatus::Ok)
        return opened;
    device = std::make_unique<ReadOnlyBlockDevice>(std::move(inner));
    return DeviceStatus::Ok;
}

}  // namespace

// The members are set up in the order the class declares them: hostPath_ copies the path before
// host_ moves it away. With host_ declared first, hostPath_ would copy a string already moved
// from.
ImageMediumSource::ImageMediumSource(std::string hostPath, MediumAccess access)
    : hostPath_(hostPath), access_(access), host_(std::move(hostPath))
{
}

DeviceStatus ImageMediumSource::Probe(MediumIdentity& identity)
{
    return host_.Probe(identity);
}

bool ImageMediumSource::IdentityShowsEveryChange(const MediumIdentity& identity) const
{
    return host_.IdentityShowsEveryChange(identity);
}

DeviceStatus ImageMediumSource::Open(std::unique_ptr<BlockDevice>& device)
{
    const bool readOnly = access_ == MediumAccess::ReadOnly;
    const ImageFormat format = ImageFormatOfFile(hostPath_);
    if (format != ImageFormat::Raw)
        return OpenLibdskBlockDevice(hostPath_, format, readOnly, device);
    return readOnly ? OpenRawReadOnly(hostPath_, device) : host_.Open(device);
}

}  // namespace fat
