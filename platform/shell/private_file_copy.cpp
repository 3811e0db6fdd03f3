#include "platform/shell/private_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/dos/dos.h"

namespace shell {
namespace {

// The most a copy may hold when the floppy's capacity is not known: more
// than any floppy holds.
constexpr std::size_t MaxCopySize = 64u * 1024 * 1024;
constexpr int OwnFolderTries = 100;

std::filesystem::path CacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        return std::filesystem::path(cache) / "diskwright";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".cache" / "diskwright";
}

dos::DosError ReadWhole(std::string_view dosPath, std::size_t limit, std::string& content) {
    dos::FileHandle handle = 0;
    if (const dos::DosError error = dos::Open(dosPath, dos::OpenMode::Read, handle)) return error;
    content.clear();
    char buffer[16384];
    dos::DosError error = dos::error::None;
    for (;;) {
        std::size_t done = 0;
        error = dos::Read(handle, buffer, sizeof buffer, done);
        if (error || done == 0) break;
        content.append(buffer, done);
        if (content.size() > limit) {
            error = dos::error::NotEnoughMemory;
            break;
        }
    }
    dos::Close(handle);
    return error;
}

// The bytes the floppy of `dosPath` holds in all, or MaxCopySize.
std::size_t CapacityOf(std::string_view dosPath) {
    if (dosPath.size() < 2 || dosPath[1] != ':') return MaxCopySize;
    dos::DiskSpace space;
    const int drive = std::toupper(static_cast<unsigned char>(dosPath[0])) - 'A' + 1;
    if (dos::GetDiskSpace(drive, space) != dos::error::None) return MaxCopySize;
    const std::uint64_t total = std::uint64_t(space.totalClusters) * space.BytesPerCluster();
    return total == 0 || total > MaxCopySize ? MaxCopySize : std::size_t(total);
}

// The name part of a DOS path, kept to characters that make one plain host name.
std::string HostNameOf(std::string_view dosPath) {
    const std::size_t last = dosPath.find_last_of("\\:");
    std::string name(last == std::string_view::npos ? dosPath : dosPath.substr(last + 1));
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) name = "FILE";
    return name;
}

// The cache folder, made when missing, opened without following a link and
// only when it is a folder of this user's; only the user may enter it.
int OpenCacheFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder.parent_path(), ignored);
    ::mkdir(folder.c_str(), S_IRWXU);
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0) return -1;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        ::fchmod(handle, S_IRWXU) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

// A new folder of its own below the cache folder, opened; -1 when none can be made.
int MakeOwnFolder(int cacheFolder, std::string& name) {
    std::random_device seed;
    std::mt19937 random(seed());
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < OwnFolderTries; ++attempt) {
        name.clear();
        for (int i = 0; i < 6; ++i) name.push_back(letters[random() % 36]);
        if (::mkdirat(cacheFolder, name.c_str(), S_IRWXU) != 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        return ::openat(cacheFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    return -1;
}

bool WriteAll(int handle, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t put = ::write(handle, content.data() + written, content.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        written += std::size_t(put);
    }
    return true;
}

// Creates the copy in `folder`; false when a file of that name is there already.
bool CreateCopy(int folder, const std::string& name, const std::string& content, dos::DosError& error) {
    const int handle = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                S_IRUSR | S_IWUSR);
    if (handle < 0) {
        error = errno == EEXIST ? dos::error::None : dos::error::AccessDenied;
        return false;
    }
    const bool written = WriteAll(handle, content);
    ::close(handle);
    if (!written) {
        ::unlinkat(folder, name.c_str(), 0);
        error = dos::error::AccessDenied;
        return false;
    }
    return true;
}

enum class CopyRead { Read, Gone, Unusable };

// Reads the copy `name` in `folder`: no link followed, a FIFO not waited
// on, only a regular file of at most `limit` bytes.
CopyRead ReadCopy(int folder, const std::string& name, std::size_t limit, std::string& content) {
    const int handle = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) return errno == ENOENT ? CopyRead::Gone : CopyRead::Unusable;
    struct stat info {};
    bool plain = ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && std::uint64_t(info.st_size) <= limit;
    char buffer[16384];
    while (plain) {
        const ssize_t got = ::read(handle, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) plain = false;
        if (got <= 0) break;
        content.append(buffer, std::size_t(got));
        // The file may grow while it is read.
        if (content.size() > limit) plain = false;
    }
    ::close(handle);
    return plain ? CopyRead::Read : CopyRead::Unusable;
}

// Writes `content` over the file at `dosPath` (now `oldSize` bytes long); the
// file keeps its attributes. A read-only file, or a longer content that
// does not fit, is refused before a byte is overwritten.
dos::DosError WriteContentBack(const std::string& dosPath, std::size_t oldSize, const std::string& content) {
    std::uint8_t attributes = 0;
    if (const dos::DosError error = dos::GetAttributes(dosPath, attributes)) return error;
    if (attributes & dos::attribute::ReadOnly) return dos::error::AccessDenied;
    if (content.size() > oldSize && dosPath.size() > 1 && dosPath[1] == ':') {
        dos::DiskSpace space;
        const int drive = std::toupper(static_cast<unsigned char>(dosPath[0])) - 'A' + 1;
        if (dos::GetDiskSpace(drive, space) == dos::error::None) {
            const std::uint64_t free = std::uint64_t(space.freeClusters) * space.BytesPerCluster();
            if (content.size() - oldSize > free) return dos::error::DiskFull;
        }
    }
    dos::FileHandle handle = 0;
    if (const dos::DosError error = dos::Open(dosPath, dos::OpenMode::Write, handle)) return error;
    std::size_t done = 0;
    dos::DosError error = dos::Write(handle, content.data(), content.size(), done);
    if (!error && done != content.size()) error = dos::error::DiskFull;
    // A count of 0 cuts the file where the new content ends.
    std::size_t none = 0;
    if (!error) error = dos::Write(handle, content.data(), 0, none);
    const dos::DosError closed = dos::Close(handle);
    if (!error) error = closed;
    return error;
}

}  // namespace

std::string PrivateFileCopy::CacheFolderPath() { return CacheFolder().string(); }

std::optional<PrivateFileCopy> PrivateFileCopy::Make(std::string_view dosPath, dos::DosError& error) {
    error = dos::error::None;
    PrivateFileCopy copy;
    copy.dosPath_ = std::string(dosPath);
    if (std::string host = dos::HostPathOf(dosPath); !host.empty()) {
        copy.hostPath_ = std::move(host);
        return copy;
    }
    copy.sizeLimit_ = CapacityOf(dosPath);
    if ((error = ReadWhole(dosPath, copy.sizeLimit_, copy.original_))) return std::nullopt;

    const std::filesystem::path folder = CacheFolder();
    copy.cacheFolder_ = OpenCacheFolder(folder);
    if (copy.cacheFolder_ < 0) {
        error = dos::error::AccessDenied;
        return std::nullopt;
    }
    copy.name_ = HostNameOf(dosPath);
    copy.folder_ = ::dup(copy.cacheFolder_);
    if (copy.folder_ < 0) {
        error = dos::error::TooManyOpenFiles;
        return std::nullopt;
    }
    std::filesystem::path file = folder / copy.name_;
    // A file already there holds changes that never reached the floppy (a
    // copy kept by a failed write-back, or left by an end during the wait):
    // it stays, and this copy goes into a folder of its own.
    if (!CreateCopy(copy.folder_, copy.name_, copy.original_, error)) {
        if (error) return std::nullopt;
        ::close(copy.folder_);
        copy.folder_ = MakeOwnFolder(copy.cacheFolder_, copy.ownFolder_);
        if (copy.folder_ < 0) {
            error = dos::error::AccessDenied;
            return std::nullopt;
        }
        if (!CreateCopy(copy.folder_, copy.name_, copy.original_, error)) {
            if (!error) error = dos::error::AccessDenied;
            ::unlinkat(copy.cacheFolder_, copy.ownFolder_.c_str(), AT_REMOVEDIR);
            return std::nullopt;
        }
        file = folder / copy.ownFolder_ / copy.name_;
    }
    copy.hostPath_ = file.string();
    copy.private_ = true;
    return copy;
}

PrivateFileCopy::PrivateFileCopy(PrivateFileCopy&& other) noexcept
    : dosPath_(std::move(other.dosPath_)), hostPath_(std::move(other.hostPath_)), name_(std::move(other.name_)),
      ownFolder_(std::move(other.ownFolder_)), cacheFolder_(other.cacheFolder_), folder_(other.folder_),
      original_(std::move(other.original_)), sizeLimit_(other.sizeLimit_), private_(other.private_),
      keep_(other.keep_), unusable_(other.unusable_) {
    other.private_ = false;
    other.cacheFolder_ = -1;
    other.folder_ = -1;
}

PrivateFileCopy::~PrivateFileCopy() {
    // Changes that could not be written back stay where the user can find
    // them; so does whatever took the copy's place.
    if (private_ && !keep_ && !unusable_) {
        ::unlinkat(folder_, name_.c_str(), 0);
        if (!ownFolder_.empty()) ::unlinkat(cacheFolder_, ownFolder_.c_str(), AT_REMOVEDIR);
    }
    if (folder_ >= 0) ::close(folder_);
    if (cacheFolder_ >= 0) ::close(cacheFolder_);
}

std::optional<std::string> PrivateFileCopy::ChangedContent() {
    if (!private_) return std::nullopt;
    std::string content;
    const CopyRead read = ReadCopy(folder_, name_, sizeLimit_, content);
    // A program that saves by replacing the file may have taken it away: nothing to write.
    if (read == CopyRead::Gone) return std::nullopt;
    if (read == CopyRead::Unusable) {
        unusable_ = true;
        return std::nullopt;
    }
    if (content == original_) return std::nullopt;
    return content;
}

bool PrivateFileCopy::KeepIfChanged() {
    if (ChangedContent()) keep_ = true;
    return keep_ || unusable_;
}

dos::DosError PrivateFileCopy::WriteBackIfChanged() {
    std::optional<std::string> content = ChangedContent();
    if (unusable_) return dos::error::InvalidData;
    if (!content) return dos::error::None;
    const dos::DosError error = WriteBack(*content);
    if (error) {
        keep_ = true;
    } else {
        original_ = std::move(*content);
    }
    return error;
}

dos::DosError PrivateFileCopy::WriteBack(const std::string& content) {
    return WriteContentBack(dosPath_, original_.size(), content);
}

dos::DosError WriteBackKeptCopy(const std::string& hostPath, std::string_view dosPath, bool& written) {
    written = false;
    const std::string folder = CacheFolder().string() + "/";
    // Only a file below the cache folder, reached without a link.
    if (hostPath.compare(0, folder.size(), folder) != 0 || hostPath.find("/..") != std::string::npos)
        return dos::error::AccessDenied;
    const std::size_t slash = hostPath.rfind('/');
    const std::string directory = hostPath.substr(0, slash);
    const std::string name = hostPath.substr(slash + 1);
    // The cache folder itself or one folder of its own below it.
    if (directory.size() > folder.size() && directory.find('/', folder.size()) != std::string::npos)
        return dos::error::AccessDenied;
    const int cacheFolder = OpenCacheFolder(CacheFolder());
    if (cacheFolder < 0) return dos::error::AccessDenied;
    int holder = cacheFolder;
    if (directory + "/" != folder) {
        holder = ::openat(cacheFolder, directory.substr(folder.size()).c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    std::string content;
    const std::size_t limit = CapacityOf(dosPath);
    const CopyRead read = holder < 0 ? CopyRead::Gone : ReadCopy(holder, name, limit, content);
    if (holder >= 0 && holder != cacheFolder) ::close(holder);
    ::close(cacheFolder);
    if (read == CopyRead::Gone) return dos::error::FileNotFound;
    if (read == CopyRead::Unusable) return dos::error::InvalidData;
    std::string current;
    if (const dos::DosError error = ReadWhole(dosPath, limit, current)) return error;
    if (current == content) return dos::error::None;
    if (const dos::DosError error = WriteContentBack(std::string(dosPath), current.size(), content)) return error;
    written = true;
    return dos::error::None;
}

}  // namespace shell
