#include "platform/hostfile/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace hostfile {
namespace {

constexpr std::size_t StreamBuffer = 1 << 16;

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
    if (target_.empty()) target_ = path_;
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
