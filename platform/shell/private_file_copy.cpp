#include "platform/shell/private_file_copy.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dos/dos.h"

namespace shell {
namespace {

// A file bigger than any floppy holds is not something to copy here.
constexpr std::size_t MaxCopySize = 64u * 1024 * 1024;

std::filesystem::path CacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        return std::filesystem::path(cache) / "diskwright";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".cache" / "diskwright";
}

dos::DosError ReadWhole(std::string_view dosPath, std::string& content) {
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
        if (content.size() > MaxCopySize) {
            error = dos::error::NotEnoughMemory;
            break;
        }
    }
    dos::Close(handle);
    return error;
}

// The name part of a DOS path, kept to characters that make one plain host name.
std::string HostNameOf(std::string_view dosPath) {
    const std::size_t last = dosPath.find_last_of("\\:");
    std::string name(last == std::string_view::npos ? dosPath : dosPath.substr(last + 1));
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) name = "FILE";
    return name;
}

}  // namespace

std::optional<PrivateFileCopy> PrivateFileCopy::Make(std::string_view dosPath, dos::DosError& error) {
    error = dos::error::None;
    PrivateFileCopy copy;
    copy.dosPath_ = std::string(dosPath);
    if (std::string host = dos::HostPathOf(dosPath); !host.empty()) {
        copy.hostPath_ = std::move(host);
        return copy;
    }
    if ((error = ReadWhole(dosPath, copy.original_))) return std::nullopt;

    std::error_code ignored;
    const std::filesystem::path folder = CacheFolder();
    std::filesystem::create_directories(folder, ignored);
    if (::chmod(folder.c_str(), S_IRWXU) != 0) {
        error = dos::error::AccessDenied;
        return std::nullopt;
    }
    std::filesystem::path file = folder / HostNameOf(dosPath);
    // A file already there holds changes that never reached the floppy (a
    // copy kept by a failed write-back, or left by an end during the wait):
    // it stays, and this copy goes into a folder of its own.
    if (std::filesystem::exists(file, ignored)) {
        std::string own = (folder / "XXXXXX").string();
        if (::mkdtemp(own.data()) == nullptr) {
            error = dos::error::AccessDenied;
            return std::nullopt;
        }
        copy.ownFolder_ = own;
        file = std::filesystem::path(own) / HostNameOf(dosPath);
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(copy.original_.data(), std::streamsize(copy.original_.size()));
        if (!out) {
            error = dos::error::AccessDenied;
            std::filesystem::remove(file, ignored);
            if (!copy.ownFolder_.empty()) std::filesystem::remove(copy.ownFolder_, ignored);
            return std::nullopt;
        }
    }
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    copy.hostPath_ = file.string();
    copy.private_ = true;
    return copy;
}

PrivateFileCopy::PrivateFileCopy(PrivateFileCopy&& other) noexcept
    : dosPath_(std::move(other.dosPath_)), hostPath_(std::move(other.hostPath_)),
      ownFolder_(std::move(other.ownFolder_)), original_(std::move(other.original_)), private_(other.private_),
      keep_(other.keep_) {
    other.private_ = false;
}

PrivateFileCopy::~PrivateFileCopy() {
    // Changes that could not be written back stay where the user can find them.
    if (!private_ || keep_) return;
    std::error_code ignored;
    std::filesystem::remove(hostPath_, ignored);
    if (!ownFolder_.empty()) std::filesystem::remove(ownFolder_, ignored);
}

std::optional<std::string> PrivateFileCopy::ChangedContent() const {
    if (!private_) return std::nullopt;
    std::ifstream in(hostPath_, std::ios::binary);
    // A program that saves by replacing the file may have taken it away: nothing to write.
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content == original_) return std::nullopt;
    return content;
}

bool PrivateFileCopy::KeepIfChanged() {
    if (ChangedContent()) keep_ = true;
    return keep_;
}

dos::DosError PrivateFileCopy::WriteBackIfChanged() {
    std::optional<std::string> content = ChangedContent();
    if (!content) return dos::error::None;
    const dos::DosError error = content->size() > MaxCopySize ? dos::error::NotEnoughMemory : WriteBack(*content);
    if (error) {
        keep_ = true;
    } else {
        original_ = std::move(*content);
    }
    return error;
}

dos::DosError PrivateFileCopy::WriteBack(const std::string& content) {
    std::uint8_t attributes = 0;
    if (const dos::DosError error = dos::GetAttributes(dosPath_, attributes)) return error;
    if (attributes & dos::attribute::ReadOnly) return dos::error::AccessDenied;
    // A longer file that does not fit is refused before its old bytes are overwritten.
    if (content.size() > original_.size() && dosPath_.size() > 1 && dosPath_[1] == ':') {
        dos::DiskSpace space;
        const int drive = std::toupper(static_cast<unsigned char>(dosPath_[0])) - 'A' + 1;
        if (dos::GetDiskSpace(drive, space) == dos::error::None) {
            const std::uint64_t free = std::uint64_t(space.freeClusters) * space.BytesPerCluster();
            if (content.size() - original_.size() > free) return dos::error::DiskFull;
        }
    }
    dos::FileHandle handle = 0;
    if (const dos::DosError error = dos::Open(dosPath_, dos::OpenMode::Write, handle)) return error;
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

}  // namespace shell
