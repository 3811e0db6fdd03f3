#include "platform/hostfile/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace hostfile {
namespace {

// The part of the file's name the part file keeps: short enough that the
// part file's own name still fits in a folder entry (255 bytes).
constexpr std::size_t PartNameKept = 200;
constexpr int PartNameAttempts = 100;

}  // namespace

int WriteWholeFile(const std::string& path, std::string_view bytes) {
    const std::filesystem::path whole(path);
    const std::string name = whole.filename().string().substr(0, PartNameKept);
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < PartNameAttempts && descriptor < 0; ++attempt) {
        temporary = (whole.parent_path() / name).string() + ".part" + std::to_string(getpid()) + "-" +
                    std::to_string(attempt);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) return errno;
    int failure = 0;
    for (std::size_t written = 0; written < bytes.size() && failure == 0;) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) failure = count < 0 ? errno : EIO;
        else written += std::size_t(count);
    }
    if (failure == 0 && ::fsync(descriptor) != 0) failure = errno;
    if (::close(descriptor) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) ::unlink(temporary.c_str());
    return failure;
}

}  // namespace hostfile
