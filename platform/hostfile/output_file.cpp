#include "platform/hostfile/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace hostfile {
namespace {

constexpr std::size_t StreamBuffer = 1 << 16;
// As many links in a row as the system itself follows.
constexpr int LinkHops = 40;

// The name at the end of a chain of links whose last one names nothing yet,
// so that the new file is made there and the links stay; false when the
// chain never ends.
bool LinkEnd(std::string& path) {
    for (int hop = 0; hop < LinkHops; ++hop) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
        std::string to(std::size_t(link.st_size > 0 ? link.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), to.data(), to.size());
        if (length < 0) return false;
        to.resize(std::size_t(length));
        const std::size_t slash = path.rfind('/');
        path = to.starts_with('/') || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Open(std::string& error) {
    if (path_.empty()) {
        stream_ = stdout;
        std::setvbuf(stdout, nullptr, _IOFBF, StreamBuffer);
        return true;
    }
    struct stat existing {};
    const bool exists = ::stat(path_.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe (/dev/null, a FIFO) is written to as it is:
        // nothing could take its place.
        stream_ = std::fopen(path_.c_str(), "wb");
        if (!stream_) {
            error = std::strerror(errno);
            return false;
        }
        std::setvbuf(stream_, nullptr, _IOFBF, StreamBuffer);
        return true;
    }
    // A link to a file: the file it names gets the export, the link stays.
    if (exists) {
        if (char* real = ::realpath(path_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    if (target_.empty()) {
        target_ = path_;
        if (!LinkEnd(target_)) {
            error = std::strerror(errno);
            return false;
        }
    }
    std::string pattern = target_ + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The file keeps the mode it had, or gets the one a new file would get,
    // not mkstemp's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, exists ? existing.st_mode & 07777 : 0666 & ~mask);
    stream_ = ::fdopen(descriptor, "wb");
    if (!stream_) {
        error = std::strerror(errno);
        ::close(descriptor);
        ::unlink(pattern.c_str());
        return false;
    }
    temporary_ = pattern;
    std::setvbuf(stream_, nullptr, _IOFBF, StreamBuffer);
    return true;
}

void OutputFile::Write(std::string_view bytes) {
    if (failed_ || bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        failed_ = true;
        failure_ = errno;
    }
}

bool OutputFile::Commit(std::string& error) {
    if (std::fflush(stream_) != 0 && !failed_) {
        failed_ = true;
        failure_ = errno;
    }
    if (stream_ != stdout) {
        if (std::fclose(stream_) != 0 && !failed_) {
            failed_ = true;
            failure_ = errno;
        }
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        if (!failed_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
            failed_ = true;
            failure_ = errno;
        }
        if (!failed_) temporary_.clear();
    }
    if (failed_) {
        error = std::strerror(failure_ ? failure_ : EIO);
        Discard();
        return false;
    }
    return true;
}

void OutputFile::Discard() {
    if (stream_ && stream_ != stdout) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace hostfile
