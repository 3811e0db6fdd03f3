/*
 * Takes write access from a file by its mode bits and, for root, by the immutable flag, then finds
 * out by a trial open whether that worked; the release undoes these steps in reverse order, and
 * just once.
 */
#include "tests/support/write_protection.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace dw::test {
namespace {

bool SetImmutable(const std::string& path, bool immutable)
{
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The flags read before are carried over, so that the immutable bit alone changes.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(descriptor);
    return done;
}

bool OpensForWriting(const std::string& path)
{
    int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

}  // namespace

WriteProtection::WriteProtection(std::string path) : path_(std::move(path))
{
    ::chmod(path_.c_str(), 0444);
    if (geteuid() == 0)
        immutable_ = SetImmutable(path_, true);
    holds_ = !OpensForWriting(path_);
}

WriteProtection::~WriteProtection() { Release(); }

void WriteProtection::Release()
{
    if (released_)
        return;
    released_ = true;
    // The flag goes first: chmod fails on an immutable file, even for root.
    if (immutable_)
        SetImmutable(path_, false);
    ::chmod(path_.c_str(), 0644);
}

}  // namespace dw::test
