#pragma once
// The per-user lock that keeps a second copy of the program from running: a
// lock file held with flock for the life of the process. The file is
// $DW_INSTANCE_LOCK when set, else $XDG_RUNTIME_DIR/diskwright.lock, else
// /tmp/diskwright-<uid>.lock.

#include <string>

namespace shell {

enum class InstanceLockResult {
    Acquired,         // this process is the one instance
    HeldElsewhere,    // another process holds the lock
    Unavailable,      // the lock file cannot be made; no instance check is possible
};

// The lock file's path from the environment.
std::string InstanceLockPath();

// Takes the lock at `path` for the rest of the process (the descriptor stays
// open and is not inherited by started programs). Taking it a second time in
// the same process gives Acquired again. For Unavailable, `systemError`
// (when given) receives the system's reason (an errno value).
InstanceLockResult AcquireInstanceLock(const std::string& path, int* systemError = nullptr);

// Lets the lock go (tests).
void ReleaseInstanceLock();

}  // namespace shell
