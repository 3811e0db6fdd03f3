#pragma once
// The DOS drive backend over a FAT medium. MakeFatDrive (fat_drive.h) makes
// one for a host path; tests and tools may hand it any MediumSource (a
// medium in memory, a device that fails on purpose).
//
// Every call starts by looking at the medium (see MountedMedium) and ends
// with everything it changed written out.

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/drive_backend.h"
#include "platform/fat/medium_source.h"
#include "platform/fat/mounted_medium.h"

namespace fat {

class FatDrive : public dos::DriveBackend {
public:
    explicit FatDrive(std::unique_ptr<MediumSource> source);

    dos::DriveType Type() const override { return dos::DriveType::Removable; }
    dos::DosError FindFirst(std::string_view pattern, std::uint8_t attributeMask,
                            std::unique_ptr<dos::BackendSearch>& search) override;
    dos::DosError Open(std::string_view path, dos::OpenMode mode, std::unique_ptr<dos::BackendFile>& file) override;
    // error::AccessDenied for an existing file that is open: emptying it would
    // pull its clusters from under its handles.
    dos::DosError Create(std::string_view path, std::uint8_t attributes,
                         std::unique_ptr<dos::BackendFile>& file) override;
    // error::AccessDenied for a file that is open.
    dos::DosError Delete(std::string_view path) override;
    // error::AccessDenied for a file that is open.
    dos::DosError Rename(std::string_view from, std::string_view to) override;
    // The root has no entry: error::FileNotFound.
    dos::DosError GetAttributes(std::string_view path, std::uint8_t& attributes) override;
    dos::DosError SetAttributes(std::string_view path, std::uint8_t attributes) override;
    dos::DosError MakeDirectory(std::string_view path) override;
    dos::DosError RemoveDirectory(std::string_view path) override;
    dos::DosError CheckDirectory(std::string_view path) override;
    // Total and free clusters count clusters 2 .. N + 1 only.
    dos::DosError GetDiskSpace(dos::DiskSpace& space) override;
    dos::DosError GetMediumIdentity(std::uint64_t& identity) override;
    dos::DosError VerifyMedium() override;
    std::string HostPath(std::string_view) override { return std::string(); }

private:
    dos::DosError OpenShared(const EntryPlace& place, std::shared_ptr<OpenFile>& shared);

    std::shared_ptr<MountedMedium> medium_;
};

}  // namespace fat
