#include "tests/platform/fat/recording_medium.h"

namespace dw::test {
namespace {

class RecordingDevice : public fat::BlockDevice {
public:
    RecordingDevice(std::unique_ptr<fat::BlockDevice> inner, std::shared_ptr<DeviceLog> log)
        : inner_(std::move(inner)), log_(std::move(log))
    {
    }

    fat::DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            log_->sectorsRead.push_back(firstSector + i);
            if (log_->unreadable.count(firstSector + i))
                return fat::DeviceStatus::Error;
        }
        return inner_->Read(firstSector, count, buffer);
    }

    fat::DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer) override
    {
        if (log_->failWritesAfter) {
            std::uint64_t allowed = *log_->failWritesAfter > log_->sectorsWritten
                                        ? *log_->failWritesAfter - log_->sectorsWritten
                                        : 0;
            if (allowed < count) {
                // The sectors before the failing one still reach the medium.
                if (allowed > 0)
                    inner_->Write(firstSector, std::uint32_t(allowed), buffer);
                log_->sectorsWritten += allowed;
                log_->writeFailed = true;
                return fat::DeviceStatus::Error;
            }
        }
        log_->sectorsWritten += count;
        return inner_->Write(firstSector, count, buffer);
    }

    std::uint32_t SectorSize() const override { return inner_->SectorSize(); }
    fat::DeviceStatus SetSectorSize(std::uint32_t bytes) override { return inner_->SetSectorSize(bytes); }
    std::uint64_t SectorCount() const override { return inner_->SectorCount(); }
    bool IsWriteProtected() const override { return inner_->IsWriteProtected(); }
    fat::DeviceStatus Sync() override { return inner_->Sync(); }
    fat::MediumChange PollMediumChange() override { return inner_->PollMediumChange(); }
    void DropHostCache() override { inner_->DropHostCache(); }

private:
    std::unique_ptr<fat::BlockDevice> inner_;
    std::shared_ptr<DeviceLog> log_;
};

}  // namespace

RecordingMediumSource::RecordingMediumSource(std::unique_ptr<fat::MediumSource> inner, std::shared_ptr<DeviceLog> log)
    : inner_(std::move(inner)), log_(std::move(log))
{
}

fat::DeviceStatus RecordingMediumSource::Probe(fat::MediumIdentity& identity)
{
    return inner_->Probe(identity);
}

fat::DeviceStatus RecordingMediumSource::Open(std::unique_ptr<fat::BlockDevice>& device)
{
    std::unique_ptr<fat::BlockDevice> inner;
    fat::DeviceStatus status = inner_->Open(inner);
    if (status == fat::DeviceStatus::Ok)
        device = std::make_unique<RecordingDevice>(std::move(inner), log_);
    return status;
}

}  // namespace dw::test
