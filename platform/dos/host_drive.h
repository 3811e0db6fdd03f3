#pragma once
// A fixed drive standing for a host directory (a hard disk). Names are
// matched without regard to case, long host names appear under short aliases
// (host_name_table.h), attributes are kept as host_attributes.h says, and the
// disk space is reported as DOS 5 reported a large disk: 512-byte sectors, 64
// sectors per cluster and at most 65535 clusters, so at most 2 GiB - 32 KiB.
// A file created through the drive gets the DOS name as its host name, in
// UTF-8 where the name holds letters of the DOS code page (host_name_spelling.h);
// a name that the drive would show only under an alias (one with a blank
// inside) is refused with error::PathNotFound, as it could not be found again.
// A file that a handle holds open, under whatever name or drive, cannot be
// deleted, emptied by Create or renamed: error::AccessDenied, as DOS with
// file sharing answers.

#include <memory>
#include <string>

#include "platform/dos/drive_backend.h"

namespace dos {

inline constexpr std::uint16_t HostBytesPerSector = 512;
inline constexpr std::uint16_t HostSectorsPerCluster = 64;
inline constexpr std::uint32_t HostMaxClusters = 65535;

class HostDrive final : public DriveBackend {
public:
    explicit HostDrive(std::string hostRoot);

    const std::string& HostRoot() const { return hostRoot_; }

    // The drive path ("\DIR\SUB", "\" for the root) under which the existing
    // host path `hostPath` appears, or false when it lies outside the drive's
    // directory or one of its components is not shown. `hostPath` must be
    // absolute; symbolic links in it are resolved first.
    bool DrivePathOfHostPath(const std::string& hostPath, std::string& drivePath) const;

    DriveType Type() const override { return DriveType::Fixed; }
    DosError FindFirst(std::string_view pattern, std::uint8_t attributeMask,
                       std::unique_ptr<BackendSearch>& search) override;
    DosError Open(std::string_view path, OpenMode mode, std::unique_ptr<BackendFile>& file) override;
    DosError Create(std::string_view path, std::uint8_t attributes, std::unique_ptr<BackendFile>& file) override;
    DosError Delete(std::string_view path) override;
    DosError Rename(std::string_view from, std::string_view to) override;
    DosError GetAttributes(std::string_view path, std::uint8_t& attributes) override;
    DosError SetAttributes(std::string_view path, std::uint8_t attributes) override;
    DosError MakeDirectory(std::string_view path) override;
    DosError RemoveDirectory(std::string_view path) override;
    DosError CheckDirectory(std::string_view path) override;
    DosError GetDiskSpace(DiskSpace& space) override;
    std::string HostPath(std::string_view path) override;

private:
    std::string hostRoot_;
};

}  // namespace dos
