#include "platform/dos/unavailable_drive.h"

namespace dos {

namespace {

class UnavailableDrive final : public DriveBackend {
public:
    explicit UnavailableDrive(DosError error) : error_(error) {}

    DriveType Type() const override { return DriveType::Removable; }
    DosError FindFirst(std::string_view, std::uint8_t, std::unique_ptr<BackendSearch>&) override { return error_; }
    DosError Open(std::string_view, OpenMode, std::unique_ptr<BackendFile>&) override { return error_; }
    DosError Create(std::string_view, std::uint8_t, std::unique_ptr<BackendFile>&) override { return error_; }
    DosError Delete(std::string_view) override { return error_; }
    DosError Rename(std::string_view, std::string_view) override { return error_; }
    DosError GetAttributes(std::string_view, std::uint8_t&) override { return error_; }
    DosError SetAttributes(std::string_view, std::uint8_t) override { return error_; }
    DosError MakeDirectory(std::string_view) override { return error_; }
    DosError RemoveDirectory(std::string_view) override { return error_; }
    DosError CheckDirectory(std::string_view) override { return error_; }
    DosError GetDiskSpace(DiskSpace&) override { return error_; }
    DosError GetMediumIdentity(std::uint64_t&) override { return error_; }
    DosError VerifyMedium() override { return error_; }
    std::string HostPath(std::string_view) override { return std::string(); }

private:
    DosError error_;
};

}  // namespace

std::unique_ptr<DriveBackend> MakeUnavailableDrive(DosError error)
{
    return std::make_unique<UnavailableDrive>(error);
}

}  // namespace dos
