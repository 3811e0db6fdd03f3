#include "platform/fat/host_medium.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace fat {
namespace {

// Sector access through a host file descriptor with pread/pwrite.
class HostBlockDevice : public BlockDevice {
public:
    HostBlockDevice(int descriptor, std::uint64_t sizeInBytes, bool writeProtected, bool isBlockDevice)
        : descriptor_(descriptor), sizeInBytes_(sizeInBytes), writeProtected_(writeProtected),
          isBlockDevice_(isBlockDevice)
    {
    }
    ~HostBlockDevice() override { ::close(descriptor_); }
    HostBlockDevice(const HostBlockDevice&) = delete;
    HostBlockDevice& operator=(const HostBlockDevice&) = delete;

    DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override
    {
        if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return DeviceStatus::BadParameter;
        std::uint64_t offset = firstSector * sectorSize_;
        std::size_t remaining = std::size_t(count) * sectorSize_;
        while (remaining > 0) {
            ssize_t got = ::pread(descriptor_, buffer, remaining, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return errno == ENOMEDIUM ? DeviceStatus::NotReady : DeviceStatus::Error;
            if (got == 0)
                return DeviceStatus::Error;  // the file shrank under us
            buffer += got;
            offset += std::uint64_t(got);
            remaining -= std::size_t(got);
        }
        return DeviceStatus::Ok;
    }

    DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer) override
    {
        if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return DeviceStatus::BadParameter;
        if (writeProtected_)
            return DeviceStatus::WriteProtected;
        std::uint64_t offset = firstSector * sectorSize_;
        std::size_t remaining = std::size_t(count) * sectorSize_;
        while (remaining > 0) {
            ssize_t put = ::pwrite(descriptor_, buffer, remaining, off_t(offset));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0) {
                if (errno == EROFS || errno == EPERM || errno == EACCES)
                    return DeviceStatus::WriteProtected;
                return errno == ENOMEDIUM ? DeviceStatus::NotReady : DeviceStatus::Error;
            }
            if (put == 0)
                return DeviceStatus::Error;
            buffer += put;
            offset += std::uint64_t(put);
            remaining -= std::size_t(put);
        }
        return DeviceStatus::Ok;
    }

    std::uint32_t SectorSize() const override { return sectorSize_; }

    DeviceStatus SetSectorSize(std::uint32_t bytes) override
    {
        if (!IsValidSectorSize(bytes))
            return DeviceStatus::BadParameter;
        sectorSize_ = bytes;
        return DeviceStatus::Ok;
    }

    std::uint64_t SectorCount() const override { return sizeInBytes_ / sectorSize_; }
    bool IsWriteProtected() const override { return writeProtected_; }

    DeviceStatus Sync() override
    {
        // A real floppy must hold the data before the user can eject it; an
        // image only needs the data handed to the host, which pwrite did.
        if (!isBlockDevice_ || writeProtected_)
            return DeviceStatus::Ok;
        while (::fdatasync(descriptor_) != 0) {
            if (errno != EINTR)
                return DeviceStatus::Error;
        }
        return DeviceStatus::Ok;
    }

private:
    int descriptor_;
    std::uint64_t sizeInBytes_;
    bool writeProtected_;
    bool isBlockDevice_;
    std::uint32_t sectorSize_ = MinimumSectorSize;
};

bool IsMissingError(int error)
{
    // A directory where a medium should be is no medium either.
    return error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENXIO || error == ENOMEDIUM ||
           error == ENODEV || error == EISDIR;
}

}  // namespace

DeviceStatus OpenHostBlockDevice(const std::string& hostPath, std::unique_ptr<BlockDevice>& device)
{
    bool writeProtected = false;
    int descriptor = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        writeProtected = true;
        descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (descriptor < 0)
        return IsMissingError(errno) ? DeviceStatus::NotReady : DeviceStatus::Error;

    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return DeviceStatus::Error;
    }
    std::uint64_t size = 0;
    bool isBlockDevice = S_ISBLK(status.st_mode);
    if (isBlockDevice) {
        if (::ioctl(descriptor, BLKGETSIZE64, &size) != 0) {
            ::close(descriptor);
            return DeviceStatus::NotReady;
        }
        int readOnly = 0;
        if (::ioctl(descriptor, BLKROGET, &readOnly) == 0 && readOnly != 0)
            writeProtected = true;
    } else if (S_ISREG(status.st_mode)) {
        size = std::uint64_t(status.st_size);
    } else {
        ::close(descriptor);
        return DeviceStatus::NotReady;
    }
    device = std::make_unique<HostBlockDevice>(descriptor, size, writeProtected, isBlockDevice);
    return DeviceStatus::Ok;
}

HostMediumSource::HostMediumSource(std::string hostPath) : hostPath_(std::move(hostPath)) {}

DeviceStatus HostMediumSource::Probe(MediumIdentity& identity)
{
    struct stat status {};
    if (::stat(hostPath_.c_str(), &status) != 0)
        return IsMissingError(errno) ? DeviceStatus::NotReady : DeviceStatus::Error;
    if (!S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode))
        return DeviceStatus::NotReady;
    imageFile_ = S_ISREG(status.st_mode);
    identity.device = std::uint64_t(status.st_dev);
    identity.inode = std::uint64_t(status.st_ino);
    // A device node's size says nothing; its device number stands in.
    identity.size = S_ISBLK(status.st_mode) ? std::uint64_t(status.st_rdev) : std::uint64_t(status.st_size);
    identity.modifiedSeconds = status.st_mtim.tv_sec;
    identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
    identity.changedSeconds = status.st_ctim.tv_sec;
    identity.changedNanoseconds = status.st_ctim.tv_nsec;
    return DeviceStatus::Ok;
}

bool HostMediumSource::IdentityShowsEveryChange(const MediumIdentity& identity) const
{
    // A write stamps the file with the time of a coarse clock, in steps of up
    // to two seconds on some file systems: times older than that cannot be
    // given again.
    constexpr std::int64_t SettledSeconds = 3;
    if (!imageFile_)
        return false;
    timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    return identity.modifiedSeconds + SettledSeconds < now.tv_sec &&
           identity.changedSeconds + SettledSeconds < now.tv_sec;
}

DeviceStatus HostMediumSource::Open(std::unique_ptr<BlockDevice>& device)
{
    return OpenHostBlockDevice(hostPath_, device);
}

}  // namespace fat
