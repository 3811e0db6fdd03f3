#include "platform/hostfile/steady_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace hostfile {
namespace {

// A file written without pause could keep a read from ever standing still;
// after this many tries the last read is taken as it is.
constexpr int SteadyTries = 50;
// The file system stamps a write with a coarse clock: a file last written
// longer ago than this cannot have been written during a read that began
// after that.
constexpr time_t QuietSeconds = 2;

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

time_t Now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

// Reads `count` bytes at `offset` (fewer at the end); -1 with errno.
long long ReadFully(int descriptor, std::uint64_t offset, char* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, out + done, count - done, off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += std::size_t(got);
    }
    return static_cast<long long>(done);
}

}  // namespace

SteadyReader::~SteadyReader() { Close(); }

bool SteadyReader::Open(const std::string& path, std::string& error) {
    Close();
    // Without O_NONBLOCK, opening a pipe would wait for a writer before the
    // check below could refuse it; a regular file reads the same either way.
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

bool SteadyReader::IsNamedBy(const std::string& path) const {
    struct stat named {};
    struct stat open {};
    return descriptor_ >= 0 && ::stat(path.c_str(), &named) == 0 && ::fstat(descriptor_, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::uint64_t SteadyReader::Length() const {
    Stamp stamp;
    return descriptor_ >= 0 && StampOf(descriptor_, stamp) ? std::uint64_t(stamp.size) : 0;
}

long long SteadyReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t count, std::string& error) const {
    auto* out = static_cast<char*>(buffer);
    std::vector<char> again;
    long long done = -1;
    for (int attempt = 0; attempt < SteadyTries; ++attempt) {
        Stamp before;
        Stamp after;
        const time_t started = Now();
        if (!StampOf(descriptor_, before)) break;
        done = ReadFully(descriptor_, offset, out, count);
        if (done < 0) {
            error = std::strerror(errno);
            return -1;
        }
        if (!StampOf(descriptor_, after) || !(before == after)) continue;
        // Untouched for a while: no write can have come during the read.
        if (after.modified.tv_sec + QuietSeconds < started) return done;
        // Written lately: the stamp may not show a write that came during
        // the read, so the bytes count only when a second read gives the
        // same ones.
        again.resize(std::size_t(done));
        const long long second = ReadFully(descriptor_, offset, again.data(), again.size());
        if (second == done && std::memcmp(again.data(), out, again.size()) == 0) return done;
    }
    return done;
}

}  // namespace hostfile
