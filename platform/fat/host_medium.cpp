#include "platform/fat/host_medium.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/fd.h>
#include <linux/major.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace fat {
namespace {

// Host descriptors give sectors in aligned runs; one request moves at most
// this many bytes.
constexpr std::size_t LargestRequest = 256 * 1024;
constexpr std::size_t DirectAlignment = 4096;

enum class HostKind { ImageFile, BlockDevice, FloppyDrive };

struct FreeDeleter {
    void operator()(std::uint8_t* bytes) const { std::free(bytes); }
};

// Sector access through a host file descriptor with pread/pwrite. A kernel
// block device is opened with O_DIRECT: its page cache would keep a swapped
// floppy's sectors, and a write of part of a page would rewrite stale
// neighbours with it. Direct transfers need aligned buffers and whole
// logical blocks; they go through a buffer of our own.
class HostBlockDevice : public BlockDevice {
public:
    HostBlockDevice(int descriptor, std::uint64_t sizeInBytes, bool writeProtected, HostKind kind, bool direct,
                    std::uint32_t logicalBlock)
        : descriptor_(descriptor), sizeInBytes_(sizeInBytes), writeProtected_(writeProtected), kind_(kind),
          direct_(direct), logicalBlock_(logicalBlock)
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
        std::size_t length = std::size_t(count) * sectorSize_;
        if (!direct_)
            return Transfer(false, offset, buffer, length);
        while (length > 0) {
            // The logical blocks that cover the next piece.
            std::uint64_t blockStart = offset / logicalBlock_ * logicalBlock_;
            std::size_t lead = std::size_t(offset - blockStart);
            std::size_t piece = std::min(length, LargestRequest - logicalBlock_);
            std::size_t span = (lead + piece + logicalBlock_ - 1) / logicalBlock_ * logicalBlock_;
            if (DeviceStatus status = Transfer(false, blockStart, Bounce(span), span); status != DeviceStatus::Ok)
                return status;
            std::memcpy(buffer, bounce_.get() + lead, piece);
            buffer += piece;
            offset += piece;
            length -= piece;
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
        std::size_t length = std::size_t(count) * sectorSize_;
        if (!direct_)
            return Transfer(true, offset, const_cast<std::uint8_t*>(buffer), length);
        while (length > 0) {
            std::uint64_t blockStart = offset / logicalBlock_ * logicalBlock_;
            std::size_t lead = std::size_t(offset - blockStart);
            std::size_t piece = std::min(length, LargestRequest - logicalBlock_);
            std::size_t span = (lead + piece + logicalBlock_ - 1) / logicalBlock_ * logicalBlock_;
            std::uint8_t* bounce = Bounce(span);
            // Sectors smaller than the device's blocks: the rest of each block
            // comes from the medium itself, never from a cache.
            if (lead != 0 || span != piece) {
                if (DeviceStatus status = Transfer(false, blockStart, bounce, span); status != DeviceStatus::Ok)
                    return status;
            }
            std::memcpy(bounce + lead, buffer, piece);
            if (DeviceStatus status = Transfer(true, blockStart, bounce, span); status != DeviceStatus::Ok)
                return status;
            buffer += piece;
            offset += piece;
            length -= piece;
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
        if (kind_ == HostKind::ImageFile || writeProtected_)
            return DeviceStatus::Ok;
        while (::fdatasync(descriptor_) != 0) {
            if (errno != EINTR)
                return errno == ENOMEDIUM ? DeviceStatus::NotReady : DeviceStatus::Error;
        }
        return DeviceStatus::Ok;
    }

    MediumChange PollMediumChange() override
    {
        if (kind_ != HostKind::FloppyDrive)
            return MediumChange::Unknown;
        // The drive's change line, read afresh (it is set from the moment the
        // door opens until the driver next sees a disk).
        floppy_drive_struct state {};
        if (::ioctl(descriptor_, FDPOLLDRVSTAT, &state) != 0)
            return MediumChange::Unknown;
        return (state.flags & (FD_DISK_CHANGED | FD_DISK_NEWCHANGE)) ? MediumChange::Changed : MediumChange::Same;
    }

    void DropHostCache() override
    {
        // Needs CAP_SYS_ADMIN; without it our own reads still bypass the cache.
        if (kind_ != HostKind::ImageFile)
            ::ioctl(descriptor_, BLKFLSBUF, 0);
    }

private:
    std::uint8_t* Bounce(std::size_t bytes)
    {
        if (bounceSize_ < bytes) {
            void* memory = nullptr;
            if (::posix_memalign(&memory, DirectAlignment, LargestRequest) != 0)
                return nullptr;
            bounce_.reset(static_cast<std::uint8_t*>(memory));
            bounceSize_ = LargestRequest;
        }
        return bounce_.get();
    }

    DeviceStatus Transfer(bool writing, std::uint64_t offset, std::uint8_t* buffer, std::size_t length)
    {
        if (buffer == nullptr)
            return DeviceStatus::Error;
        while (length > 0) {
            ssize_t moved = writing ? ::pwrite(descriptor_, buffer, length, off_t(offset))
                                    : ::pread(descriptor_, buffer, length, off_t(offset));
            if (moved < 0 && errno == EINTR)
                continue;
            if (moved < 0) {
                if (writing && (errno == EROFS || errno == EPERM || errno == EACCES))
                    return DeviceStatus::WriteProtected;
                return errno == ENOMEDIUM || errno == ENXIO ? DeviceStatus::NotReady : DeviceStatus::Error;
            }
            if (moved == 0)
                return DeviceStatus::Error;  // the file shrank under us
            buffer += moved;
            offset += std::uint64_t(moved);
            length -= std::size_t(moved);
        }
        return DeviceStatus::Ok;
    }

    int descriptor_;
    std::uint64_t sizeInBytes_;
    bool writeProtected_;
    HostKind kind_;
    bool direct_;
    std::uint32_t logicalBlock_;
    std::uint32_t sectorSize_ = MinimumSectorSize;
    std::unique_ptr<std::uint8_t, FreeDeleter> bounce_;
    std::size_t bounceSize_ = 0;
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
    struct stat target {};
    if (::stat(hostPath.c_str(), &target) != 0)
        return IsMissingError(errno) ? DeviceStatus::NotReady : DeviceStatus::Error;
    // A kernel block device is read and written past its page cache.
    int direct = S_ISBLK(target.st_mode) ? O_DIRECT : 0;
    bool writeProtected = false;
    int descriptor = -1;
    for (;;) {
        descriptor = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC | direct);
        if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            writeProtected = true;
            descriptor = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | direct);
        }
        if (descriptor >= 0 || errno != EINVAL || direct == 0)
            break;
        direct = 0;  // a device that cannot do direct transfers
        writeProtected = false;
    }
    if (descriptor < 0)
        return IsMissingError(errno) ? DeviceStatus::NotReady : DeviceStatus::Error;

    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return DeviceStatus::Error;
    }
    std::uint64_t size = 0;
    HostKind kind = HostKind::ImageFile;
    int logicalBlock = int(MinimumSectorSize);
    if (S_ISBLK(status.st_mode)) {
        kind = major(status.st_rdev) == FLOPPY_MAJOR ? HostKind::FloppyDrive : HostKind::BlockDevice;
        if (::ioctl(descriptor, BLKGETSIZE64, &size) != 0) {
            ::close(descriptor);
            return DeviceStatus::NotReady;
        }
        int readOnly = 0;
        if (::ioctl(descriptor, BLKROGET, &readOnly) == 0 && readOnly != 0)
            writeProtected = true;
        if (::ioctl(descriptor, BLKSSZGET, &logicalBlock) != 0 || logicalBlock < int(MinimumSectorSize) ||
            std::size_t(logicalBlock) > DirectAlignment || (logicalBlock & (logicalBlock - 1)) != 0)
            logicalBlock = int(MinimumSectorSize);
    } else if (S_ISREG(status.st_mode)) {
        size = std::uint64_t(status.st_size);
    } else {
        ::close(descriptor);
        return DeviceStatus::NotReady;
    }
    device = std::make_unique<HostBlockDevice>(descriptor, size, writeProtected, kind, direct != 0,
                                               std::uint32_t(logicalBlock));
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
    identity = MediumIdentity{};
    identity.device = std::uint64_t(status.st_dev);
    identity.inode = std::uint64_t(status.st_ino);
    // A device node's size says nothing; its device number stands in. Nor do
    // its times, which the device manager sets at its events whether or not
    // the floppy changed: what the device reads tells that.
    if (S_ISBLK(status.st_mode)) {
        identity.size = std::uint64_t(status.st_rdev);
        return DeviceStatus::Ok;
    }
    identity.size = std::uint64_t(status.st_size);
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
