#include "platform/shell/instance_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace shell {
namespace {

int g_lockDescriptor = -1;
std::string g_lockPath;

}  // namespace

std::string InstanceLockPath() {
    if (const char* path = std::getenv("DW_INSTANCE_LOCK"); path && *path) return path;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        return std::string(runtime) + "/diskwright.lock";
    return "/tmp/diskwright-" + std::to_string(getuid()) + ".lock";
}

InstanceLockResult AcquireInstanceLock(const std::string& path, int* systemError) {
    if (g_lockDescriptor >= 0 && path == g_lockPath) return InstanceLockResult::Acquired;
    ReleaseInstanceLock();
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        if (systemError) *systemError = errno;
        return InstanceLockResult::Unavailable;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(descriptor);
        if (reason == EWOULDBLOCK) return InstanceLockResult::HeldElsewhere;
        if (systemError) *systemError = reason;
        return InstanceLockResult::Unavailable;
    }
    g_lockDescriptor = descriptor;
    g_lockPath = path;
    return InstanceLockResult::Acquired;
}

void ReleaseInstanceLock() {
    if (g_lockDescriptor >= 0) close(g_lockDescriptor);
    g_lockDescriptor = -1;
    g_lockPath.clear();
}

}  // namespace shell
