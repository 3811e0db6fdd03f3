#include "platform/dos/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/dos/dos_clock.h"
#include "platform/dos/host_attributes.h"
#include "platform/dos/host_errors.h"
#include "platform/dos/host_open_files.h"

namespace dos {

namespace {

// A long copy goes in pieces of this size, each sent on its way to the disk
// once copied, so that the disk writes while the rest is copied and a commit
// afterwards waits only for the last piece.
constexpr std::size_t CopyPieceSize = 8u << 20;

class HostFile final : public BackendFile {
public:
    HostFile(int descriptor, HostFileOptions options) : descriptor_(descriptor), options_(options)
    {
        noted_ = fstat(descriptor_, &identity_) == 0;
        if (noted_)
            NoteHostFileOpened(identity_);
    }

    ~HostFile() override
    {
        if (written_ || stampAtClose_ || options_.attributesAtClose >= 0)
            Close();
        close(descriptor_);
        if (noted_)
            NoteHostFileClosed(identity_);
    }

    DosError Read(void* buffer, std::size_t count, std::size_t& done) override
    {
        done = 0;
        auto* bytes = static_cast<unsigned char*>(buffer);
        while (done < count) {
            if (position_ >= MaxHostFileSize)
                break;
            const std::size_t want = std::min<std::size_t>(count - done, MaxHostFileSize - position_);
            const ssize_t got = pread(descriptor_, bytes + done, want, static_cast<off_t>(position_));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return DosErrorFromErrno(errno);
            }
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
            position_ += static_cast<std::uint32_t>(got);
        }
        return error::None;
    }

    DosError Write(const void* buffer, std::size_t count, std::size_t& done) override
    {
        done = 0;
        written_ = true;
        if (count == 0) {
            if (ftruncate(descriptor_, static_cast<off_t>(position_)) != 0)
                return DosErrorFromErrno(errno);
            return error::None;
        }
        const auto* bytes = static_cast<const unsigned char*>(buffer);
        while (done < count) {
            if (position_ >= MaxHostFileSize)
                return error::DiskFull;
            const std::size_t want = std::min<std::size_t>(count - done, MaxHostFileSize - position_);
            const ssize_t put = pwrite(descriptor_, bytes + done, want, static_cast<off_t>(position_));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return DosErrorFromErrno(errno);
            }
            if (put == 0)
                return error::DiskFull;
            done += static_cast<std::size_t>(put);
            position_ += static_cast<std::uint32_t>(put);
        }
        return error::None;
    }

    // The kernel copies between two host files (sharing blocks where the
    // file system can), as `cp` does.
    DosError CopyRestTo(BackendFile& destination, std::uint64_t& done) override
    {
        done = 0;
        auto* target = dynamic_cast<HostFile*>(&destination);
        if (target == nullptr || target == this)
            return error::InvalidFunction;
        target->written_ = true;
        for (;;) {
            if (target->position_ >= MaxHostFileSize)
                return position_ < LengthOrZero() ? error::DiskFull : error::None;
            if (position_ >= MaxHostFileSize)
                return error::None;
            const std::size_t want = std::min({std::size_t{MaxHostFileSize - position_},
                                               std::size_t{MaxHostFileSize - target->position_}, CopyPieceSize});
            off_t from = static_cast<off_t>(position_);
            off_t to = static_cast<off_t>(target->position_);
            const ssize_t copied = copy_file_range(descriptor_, &from, target->descriptor_, &to, want, 0);
            if (copied < 0) {
                if (errno == EINTR)
                    continue;
                // Copies the host cannot make between these two files are read and written instead.
                if (done == 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
                    return error::InvalidFunction;
                return DosErrorFromErrno(errno);
            }
            if (copied == 0)
                return error::None;
            // Only a hint: a write-out that fails is reported by the commit.
            sync_file_range(target->descriptor_, to - copied, copied, SYNC_FILE_RANGE_WRITE);
            done += static_cast<std::uint64_t>(copied);
            position_ += static_cast<std::uint32_t>(copied);
            target->position_ += static_cast<std::uint32_t>(copied);
        }
    }

    DosError Seek(std::int64_t offset, SeekOrigin origin, std::uint32_t& position) override
    {
        std::int64_t base = 0;
        if (origin == SeekOrigin::Current) {
            base = position_;
        } else if (origin == SeekOrigin::End) {
            std::uint32_t length = 0;
            if (DosError error = Length(length))
                return error;
            base = length;
        }
        const std::int64_t target = base + offset;
        if (target < 0 || target > 0xFFFFFFFFLL)
            return error::InvalidFunction;
        position_ = static_cast<std::uint32_t>(target);
        position = position_;
        return error::None;
    }

    DosError Length(std::uint32_t& length) override
    {
        struct stat info {};
        if (fstat(descriptor_, &info) != 0)
            return DosErrorFromErrno(errno);
        length = info.st_size > MaxHostFileSize ? MaxHostFileSize : static_cast<std::uint32_t>(info.st_size);
        return error::None;
    }

    DosError GetDateTime(DosDateTime& stamp) override
    {
        if (stampAtClose_) {
            stamp = *stampAtClose_;
            return error::None;
        }
        struct stat info {};
        if (fstat(descriptor_, &info) != 0)
            return DosErrorFromErrno(errno);
        stamp = DosDateTimeFromHostTime(info.st_mtim.tv_sec);
        return error::None;
    }

    DosError SetDateTime(DosDateTime stamp) override
    {
        std::time_t unused = 0;
        if (!HostTimeFromDosDateTime(stamp, unused))
            return error::InvalidData;
        stampAtClose_ = stamp;
        return error::None;
    }

    DosError Close() override
    {
        DosError result = error::None;
        struct stat info {};
        const bool known = fstat(descriptor_, &info) == 0;
        if (known && (written_ || options_.attributesAtClose >= 0)) {
            std::uint8_t attributes = options_.attributesAtClose >= 0
                                          ? static_cast<std::uint8_t>(options_.attributesAtClose)
                                          : ReadOpenFileAttributes(descriptor_, info);
            if (written_)
                attributes |= attribute::Archive;
            if (options_.attributesAtClose >= 0 || attributes != ReadOpenFileAttributes(descriptor_, info))
                result = WriteOpenFileAttributes(descriptor_, info, attributes);
        }
        if (stampAtClose_) {
            std::time_t hostTime = 0;
            if (HostTimeFromDosDateTime(*stampAtClose_, hostTime)) {
                const timespec times[2] = {{0, UTIME_OMIT}, {hostTime, 0}};
                if (futimens(descriptor_, times) != 0 && result == error::None)
                    result = DosErrorFromErrno(errno);
            }
        }
        written_ = false;
        stampAtClose_.reset();
        options_.attributesAtClose = -1;
        return result;
    }

    DosError Commit() override
    {
        while (fsync(descriptor_) != 0) {
            if (errno != EINTR)
                return DosErrorFromErrno(errno);
        }
        return error::None;
    }

private:
    std::uint32_t LengthOrZero()
    {
        std::uint32_t length = 0;
        return Length(length) == error::None ? length : 0;
    }

    int descriptor_;
    HostFileOptions options_;
    // What the file was when it was opened, for the register of open host files.
    struct stat identity_ {};
    bool noted_ = false;
    std::uint32_t position_ = 0;
    bool written_ = false;
    std::optional<DosDateTime> stampAtClose_;
};

}  // namespace

std::unique_ptr<BackendFile> MakeHostFile(int descriptor, HostFileOptions options)
{
    return std::make_unique<HostFile>(descriptor, options);
}

}  // namespace dos
