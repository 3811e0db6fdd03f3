/*
 * Serves sectors from a copy of a floppy image in memory and writes the copy back as a new file
 * through libdsk. OpenLibdskBlockDevice checks the file, has ReadLibdskImage fill a LibdskImage
 * and settles once whether the device may be written. Read and Write then touch memory alone, and
 * a write sets dirty_. Sync passes a dirty copy to WriteWholeImage, which lets WriteImageTo build
 * a temporary file and renames it into place. Callers count in sectorSize_, while the unreadable
 * flags count in the image's own sector size, so both are converted through byte offsets.
 */
#include "platform/fat/libdsk_block_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fat/libdsk_reader.h"

namespace fat {
namespace {

// Closes a libdsk driver at the end of a scope unless it was closed on purpose.
class DriverCloser {
public:
    // Holds a reference to the caller's pointer, not a copy: it sees the driver that dsk_creat
    // stores later, and setting the pointer to nullptr calls the closing off.
    explicit DriverCloser(DSK_PDRIVER& driver) : driver_(driver) {}
    ~DriverCloser()
    {
        if (driver_ != nullptr)
            dsk_close(&driver_);
    }
    DriverCloser(const DriverCloser&) = delete;
    DriverCloser& operator=(const DriverCloser&) = delete;

private:
    DSK_PDRIVER& driver_;
};

// The folder counts as much as the file, because Sync creates a new file in it and renames that
// over the old one. "disk.imd" gives the folder ".", "/disk.imd" gives "/" and "/a/disk.imd" gives
// "/a".
bool FolderAndFileWritable(const std::string& hostPath)
{
    const std::size_t slash = hostPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
    return ::access(hostPath.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

class LibdskBlockDevice : public BlockDevice {
public:
    LibdskBlockDevice(std::string hostPath, ImageFormat format, LibdskImage image, bool writeProtected)
        : hostPath_(std::move(hostPath)), format_(format), image_(std::move(image)), writeProtected_(writeProtected)
    {
    }

    DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override
    {
        if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return DeviceStatus::BadParameter;
        const std::uint64_t begin = firstSector * sectorSize_;
        const std::uint64_t end = begin + std::uint64_t(count) * sectorSize_;
        // Visits each of the image's own sectors that the byte range touches. With 1024-byte image
        // sectors and 512-byte device sectors, reading sector 3 covers bytes 1536 to 2048: the
        // loop starts at flag 1 and stops at 2, as 2 * 1024 is not below 2048. One unreadable
        // sector fails the whole request before a byte is copied.
        for (std::uint64_t image = begin / image_.geometry.dg_secsize; image * image_.geometry.dg_secsize < end; ++image) {
            if (image_.unreadable[image])
                return DeviceStatus::Error;
        }
        std::memcpy(buffer, image_.bytes.data() + begin, end - begin);
        return DeviceStatus::Ok;
    }

    DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer) override
    {
        if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return DeviceStatus::BadParameter;
        if (writeProtected_)
            return DeviceStatus::WriteProtected;
        const std::uint64_t begin = firstSector * sectorSize_;
        const std::uint64_t end = begin + std::uint64_t(count) * sectorSize_;
        std::memcpy(image_.bytes.data() + begin, buffer, end - begin);
        for (std::uint64_t image = begin / image_.geometry.dg_secsize; image * image_.geometry.dg_secsize < end; ++image)
            image_.unreadable[image] = 0;
        dirty_ = true;
        return DeviceStatus::Ok;
    }

    std::uint32_t SectorSize() const override { return sectorSize_; }

    DeviceStatus SetSectorSize(std::uint32_t bytes) override
    {
        if (!IsValidSectorSize(bytes))
            return DeviceStatus::BadParameter;
        // Only the unit of counting changes; the bytes in memory stay as they are, and SectorCount
        // follows from the new size.
        sectorSize_ = bytes;
        return DeviceStatus::Ok;
    }

    std::uint64_t SectorCount() const override { return image_.bytes.size() / sectorSize_; }
    bool IsWriteProtected() const override { return writeProtected_; }

    DeviceStatus Sync() override
    {
        if (!dirty_)
            return DeviceStatus::Ok;
        // After a failure dirty_ stays set, so the next Sync tries the whole image again.
        if (DeviceStatus status = WriteWholeImage(); status != DeviceStatus::Ok)
            return status;
        dirty_ = false;
        return DeviceStatus::Ok;
    }

private:
    DeviceStatus WriteWholeImage();
    DeviceStatus WriteImageTo(const std::string& path);

    std::string hostPath_;
    ImageFormat format_;
    LibdskImage image_;  // unreadable: one flag per sector of the image's own size
    bool writeProtected_;
    bool dirty_ = false;
    std::uint32_t sectorSize_ = MinimumSectorSize;
};

DeviceStatus LibdskBlockDevice::WriteImageTo(const std::string& path)
{
    DSK_PDRIVER driver = nullptr;
    // Closes the driver on every early return below; declared after `driver`, it is destroyed
    // while that pointer still exists.
    DriverCloser closer(driver);
    if (dsk_creat(&driver, path.c_str(), LibdskDriverName(format_), nullptr) != DSK_ERR_OK)
        return DeviceStatus::Error;
    if (!image_.comment.empty())
        dsk_set_comment(driver, image_.comment.c_str());
    // The libdsk calls get this copy, so the loops run on the image's own geometry whatever
    // happens to it.
    DSK_GEOMETRY geometry = image_.geometry;
    const std::size_t sectorBytes = geometry.dg_secsize;
    std::size_t offset = 0;
    // Cylinder, then head, then sector is the order in which SendImage filled the bytes, so one
    // running offset is enough. With 2 heads and 9 sectors of 512 bytes, cylinder 1 head 0 begins
    // at 2 * 9 * 512 = 9216.
    for (dsk_pcyl_t cylinder = 0; cylinder < image_.geometry.dg_cylinders; ++cylinder) {
        for (dsk_phead_t head = 0; head < image_.geometry.dg_heads; ++head) {
            // A newly created image holds no tracks yet: each is formatted before its sectors can
            // be written.
            if (dsk_apform(driver, &geometry, cylinder, head, 0xF6) != DSK_ERR_OK)
                return DeviceStatus::Error;
            for (dsk_psect_t sector = 0; sector < image_.geometry.dg_sectors; ++sector, offset += sectorBytes) {
                // Sector numbers on the disk start at dg_secbase: with a base of 1 and 9 sectors
                // the loop's 0 to 8 become 1 to 9.
                if (dsk_pwrite(driver, &geometry, image_.bytes.data() + offset, cylinder, head,
                               sector + image_.geometry.dg_secbase) != DSK_ERR_OK)
                    return DeviceStatus::Error;
            }
        }
    }
    // Closing writes the file out; only a clean close counts.
    DSK_PDRIVER closing = driver;
    // Cleared before the close, so that `closer` does not close the same driver a second time.
    driver = nullptr;
    return dsk_close(&closing) == DSK_ERR_OK ? DeviceStatus::Ok : DeviceStatus::Error;
}

DeviceStatus LibdskBlockDevice::WriteWholeImage()
{
    // Renamed over a link, the new image would replace the link and leave
    // the image it names as it was: the image itself is replaced.
    std::string target = hostPath_;
    // The resolved path is allocated by realpath and freed here; if it cannot be resolved, the
    // path is used as given.
    if (char* resolved = ::realpath(hostPath_.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // In the same folder, so that the rename stays within one file system and replaces the image
    // in one step. For "/a/b.imd" in process 42 this is "/a/.b.imd.dw-new-42"; a file left there
    // under that name is removed first.
    const std::string temporary = folder + "/." + name + ".dw-new-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    DeviceStatus status = WriteImageTo(temporary);
    if (status == DeviceStatus::Ok) {
        // The new image must be on the disk before its name replaces the old one.
        const int descriptor = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 || ::fsync(descriptor) != 0)
            status = DeviceStatus::Error;
        if (descriptor >= 0)
            ::close(descriptor);
    }
    // The new file was created with default permissions; it takes over those of the image it is
    // about to replace.
    struct stat old {};
    if (status == DeviceStatus::Ok && ::stat(target.c_str(), &old) == 0)
        ::chmod(temporary.c_str(), old.st_mode & 07777);
    if (status == DeviceStatus::Ok && ::rename(temporary.c_str(), target.c_str()) != 0)
        status = errno == EACCES || errno == EPERM || errno == EROFS ? DeviceStatus::WriteProtected
                                                                      : DeviceStatus::Error;
    // Up to here the old image has not been touched: dropping the temporary file leaves it as it
    // was.
    if (status != DeviceStatus::Ok) {
        ::unlink(temporary.c_str());
        return status;
    }
    // The rename is a change to the folder, so the folder is synced too for the new name to
    // outlast a crash.
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return DeviceStatus::Ok;
}

}  // namespace

DeviceStatus OpenLibdskBlockDevice(const std::string& hostPath, ImageFormat format, bool readOnly,
                                   std::unique_ptr<BlockDevice>& device)
{
    const char* driverName = LibdskDriverName(format);
    if (driverName == nullptr)
        return DeviceStatus::BadParameter;
    struct stat status {};
    if (::stat(hostPath.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? DeviceStatus::NotReady : DeviceStatus::Error;
    // A folder or a device cannot hold one of these formats, so it counts as no medium rather than
    // as a damaged one.
    if (!S_ISREG(status.st_mode))
        return DeviceStatus::NotReady;
    // libdsk reads a whole image file into memory: a file far larger than
    // any floppy's image is no floppy, whatever its first bytes say.
    if (std::uint64_t(status.st_size) > 4 * MaximumLibdskImageBytes)
        return DeviceStatus::Error;

    LibdskImage image;
    if (!ReadLibdskImage(hostPath, driverName, MaximumLibdskImageBytes, image))
        return DeviceStatus::Error;
    // Written back whole, an image would lose the marks of sectors it does
    // not hold readable: such a dump is kept as it is.
    const bool holdsUnreadable =
        std::find(image.unreadable.begin(), image.unreadable.end(), 1) != image.unreadable.end();
    // Settled once at opening, so a file made writable later is still refused until it is opened
    // again. Any one of the four reasons is enough.
    const bool writeProtected =
        readOnly || holdsUnreadable || !IsWritableImageFormat(format) || !FolderAndFileWritable(hostPath);
    device = std::make_unique<LibdskBlockDevice>(hostPath, format, std::move(image), writeProtected);
    return DeviceStatus::Ok;
}

}  // namespace fat
