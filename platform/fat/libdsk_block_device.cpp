#include "platform/fat/libdsk_block_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <libdsk.h>

namespace fat {
namespace {

// libdsk reports its progress ("Checking compression...") on the terminal
// unless told otherwise; a library call has nothing to say there.
void IgnoreReport(const char*) {}
void IgnoreReportEnd() {}

void SilenceLibdsk()
{
    static const bool silenced = [] {
        dsk_reportfunc_set(IgnoreReport, IgnoreReportEnd);
        return true;
    }();
    (void)silenced;
}

// Closes a libdsk driver at the end of a scope unless it was closed on purpose.
class DriverCloser {
public:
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

bool IsFloppyGeometry(const DSK_GEOMETRY& geometry)
{
    const std::uint64_t bytes = std::uint64_t(geometry.dg_cylinders) * geometry.dg_heads * geometry.dg_sectors *
                                geometry.dg_secsize;
    return geometry.dg_cylinders > 0 && geometry.dg_cylinders <= 255 && geometry.dg_heads > 0 &&
           geometry.dg_heads <= 2 && geometry.dg_sectors > 0 && geometry.dg_sectors <= 255 &&
           IsValidSectorSize(std::uint32_t(geometry.dg_secsize)) && bytes <= MaximumLibdskImageBytes;
}

bool FolderAndFileWritable(const std::string& hostPath)
{
    const std::size_t slash = hostPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : hostPath.substr(0, slash);
    return ::access(hostPath.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

class LibdskBlockDevice : public BlockDevice {
public:
    LibdskBlockDevice(std::string hostPath, ImageFormat format, const DSK_GEOMETRY& geometry,
                      std::vector<std::uint8_t> bytes, std::vector<bool> unreadable, std::string comment,
                      bool writeProtected)
        : hostPath_(std::move(hostPath)), format_(format), geometry_(geometry), bytes_(std::move(bytes)),
          unreadable_(std::move(unreadable)), comment_(std::move(comment)), writeProtected_(writeProtected)
    {
    }

    DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override
    {
        if (!IsSectorRangeOnMedium(firstSector, count, SectorCount()))
            return DeviceStatus::BadParameter;
        const std::uint64_t begin = firstSector * sectorSize_;
        const std::uint64_t end = begin + std::uint64_t(count) * sectorSize_;
        for (std::uint64_t image = begin / geometry_.dg_secsize; image * geometry_.dg_secsize < end; ++image) {
            if (unreadable_[image])
                return DeviceStatus::Error;
        }
        std::memcpy(buffer, bytes_.data() + begin, end - begin);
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
        std::memcpy(bytes_.data() + begin, buffer, end - begin);
        for (std::uint64_t image = begin / geometry_.dg_secsize; image * geometry_.dg_secsize < end; ++image)
            unreadable_[image] = false;
        dirty_ = true;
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

    std::uint64_t SectorCount() const override { return bytes_.size() / sectorSize_; }
    bool IsWriteProtected() const override { return writeProtected_; }

    DeviceStatus Sync() override
    {
        if (!dirty_)
            return DeviceStatus::Ok;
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
    DSK_GEOMETRY geometry_;
    std::vector<std::uint8_t> bytes_;
    std::vector<bool> unreadable_;  // one flag per sector of the image's own size
    std::string comment_;
    bool writeProtected_;
    bool dirty_ = false;
    std::uint32_t sectorSize_ = MinimumSectorSize;
};

DeviceStatus LibdskBlockDevice::WriteImageTo(const std::string& path)
{
    DSK_PDRIVER driver = nullptr;
    DriverCloser closer(driver);
    if (dsk_creat(&driver, path.c_str(), LibdskDriverName(format_), nullptr) != DSK_ERR_OK)
        return DeviceStatus::Error;
    if (!comment_.empty())
        dsk_set_comment(driver, comment_.c_str());
    DSK_GEOMETRY geometry = geometry_;
    const std::size_t sectorBytes = geometry.dg_secsize;
    std::size_t offset = 0;
    for (dsk_pcyl_t cylinder = 0; cylinder < geometry_.dg_cylinders; ++cylinder) {
        for (dsk_phead_t head = 0; head < geometry_.dg_heads; ++head) {
            if (dsk_apform(driver, &geometry, cylinder, head, 0xF6) != DSK_ERR_OK)
                return DeviceStatus::Error;
            for (dsk_psect_t sector = 0; sector < geometry_.dg_sectors; ++sector, offset += sectorBytes) {
                if (dsk_pwrite(driver, &geometry, bytes_.data() + offset, cylinder, head,
                               sector + geometry_.dg_secbase) != DSK_ERR_OK)
                    return DeviceStatus::Error;
            }
        }
    }
    // Closing writes the file out; only a clean close counts.
    DSK_PDRIVER closing = driver;
    driver = nullptr;
    return dsk_close(&closing) == DSK_ERR_OK ? DeviceStatus::Ok : DeviceStatus::Error;
}

DeviceStatus LibdskBlockDevice::WriteWholeImage()
{
    const std::size_t slash = hostPath_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : hostPath_.substr(0, slash);
    const std::string name = slash == std::string::npos ? hostPath_ : hostPath_.substr(slash + 1);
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
    struct stat old {};
    if (status == DeviceStatus::Ok && ::stat(hostPath_.c_str(), &old) == 0)
        ::chmod(temporary.c_str(), old.st_mode & 07777);
    if (status == DeviceStatus::Ok && ::rename(temporary.c_str(), hostPath_.c_str()) != 0)
        status = errno == EACCES || errno == EPERM || errno == EROFS ? DeviceStatus::WriteProtected
                                                                      : DeviceStatus::Error;
    if (status != DeviceStatus::Ok) {
        ::unlink(temporary.c_str());
        return status;
    }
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
    SilenceLibdsk();
    const char* driverName = LibdskDriverName(format);
    if (driverName == nullptr)
        return DeviceStatus::BadParameter;
    struct stat status {};
    if (::stat(hostPath.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? DeviceStatus::NotReady : DeviceStatus::Error;
    if (!S_ISREG(status.st_mode))
        return DeviceStatus::NotReady;
    // libdsk reads a whole image file into memory: a file far larger than
    // any floppy's image is no floppy, whatever its first bytes say.
    if (std::uint64_t(status.st_size) > 4 * MaximumLibdskImageBytes)
        return DeviceStatus::Error;

    DSK_PDRIVER driver = nullptr;
    DriverCloser closer(driver);
    if (dsk_open(&driver, hostPath.c_str(), driverName, nullptr) != DSK_ERR_OK)
        return DeviceStatus::Error;
    DSK_GEOMETRY geometry {};
    if (dsk_getgeom(driver, &geometry) != DSK_ERR_OK || !IsFloppyGeometry(geometry))
        return DeviceStatus::Error;
    const std::size_t sectorBytes = geometry.dg_secsize;
    const std::size_t sectorCount = std::size_t(geometry.dg_cylinders) * geometry.dg_heads * geometry.dg_sectors;
    std::vector<std::uint8_t> bytes(sectorCount * sectorBytes, 0);
    std::vector<bool> unreadable(sectorCount, false);
    std::size_t index = 0;
    for (dsk_pcyl_t cylinder = 0; cylinder < geometry.dg_cylinders; ++cylinder) {
        for (dsk_phead_t head = 0; head < geometry.dg_heads; ++head) {
            for (dsk_psect_t sector = 0; sector < geometry.dg_sectors; ++sector, ++index) {
                if (dsk_pread(driver, &geometry, bytes.data() + index * sectorBytes, cylinder, head,
                              sector + geometry.dg_secbase) != DSK_ERR_OK)
                    unreadable[index] = true;
            }
        }
    }
    std::string comment;
    if (char* text = nullptr; dsk_get_comment(driver, &text) == DSK_ERR_OK && text != nullptr)
        comment = text;
    const bool writeProtected = readOnly || !IsWritableImageFormat(format) || !FolderAndFileWritable(hostPath);
    device = std::make_unique<LibdskBlockDevice>(hostPath, format, geometry, std::move(bytes), std::move(unreadable),
                                                 std::move(comment), writeProtected);
    return DeviceStatus::Ok;
}

}  // namespace fat
