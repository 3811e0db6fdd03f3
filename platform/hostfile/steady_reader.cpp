#include "platform/hostfile/steady_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostfile {
namespace {

// A file written without pause could keep a read from ever standing still;
// after this many tries the last read is taken as it is.
constexpr int SteadyTries = 50;

struct Stamp {
    timespec modified{};
    off_t size = 0;
    bool operator==(const Stamp& other) const {
        return modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               size == other.size;
    }
};

bool StampOf(int descriptor, Stamp& stamp) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return false;
    stamp.modified = status.st_mtim;
    stamp.size = status.st_size;
    return true;
}

}  // namespace

SteadyReader::~SteadyReader() { Close(); }

bool SteadyReader::Open(const std::string& path, std::string& error) {
    Close();
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        Close();
        return false;
    }
    return true;
}

void SteadyReader::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

std::uint64_t SteadyReader::Length() const {
    Stamp stamp;
    return descriptor_ >= 0 && StampOf(descriptor_, stamp) ? std::uint64_t(stamp.size) : 0;
}

long long SteadyReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t count, std::string& error) const {
    long long done = 0;
    for (int attempt = 0; attempt < SteadyTries; ++attempt) {
        Stamp before;
        Stamp after;
        if (!StampOf(descriptor_, before)) break;
        done = 0;
        auto* out = static_cast<char*>(buffer);
        while (std::size_t(done) < count) {
            const ssize_t got = ::pread(descriptor_, out + done, count - std::size_t(done), off_t(offset) + done);
            if (got < 0) {
                if (errno == EINTR) continue;
                error = std::strerror(errno);
                return -1;
            }
            if (got == 0) break;
            done += got;
        }
        if (!StampOf(descriptor_, after) || before == after) return done;
    }
    return done;
}

}  // namespace hostfile
