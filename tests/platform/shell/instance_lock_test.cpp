// The single-instance lock: held by one process, refused while another
// holds it, and where the lock file lies.

#include "platform/shell/instance_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/support/temp_directory.h"

namespace {

class InstanceLockTest : public testing::Test {
protected:
    void TearDown() override { shell::ReleaseInstanceLock(); }
    dw::test::TempDirectory directory_;
};

TEST_F(InstanceLockTest, AnotherHolderRefusesTheLockUntilItLetsGo) {
    const std::string path = directory_.File("diskwright.lock");
    // Another instance: a lock taken on its own open file.
    const int other = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(shell::AcquireInstanceLock(path), shell::InstanceLockResult::HeldElsewhere);
    close(other);
    EXPECT_EQ(shell::AcquireInstanceLock(path), shell::InstanceLockResult::Acquired);
    EXPECT_EQ(shell::AcquireInstanceLock(path), shell::InstanceLockResult::Acquired);

    // Now this process holds it: another open of the file cannot lock it.
    const int second = open(path.c_str(), O_RDWR);
    ASSERT_GE(second, 0);
    EXPECT_NE(flock(second, LOCK_EX | LOCK_NB), 0);
    shell::ReleaseInstanceLock();
    EXPECT_EQ(flock(second, LOCK_EX | LOCK_NB), 0);
    close(second);
}

TEST_F(InstanceLockTest, ALockFileThatCannotBeMadeIsUnavailable) {
    EXPECT_EQ(shell::AcquireInstanceLock(directory_.File("no/such/folder/lock")),
              shell::InstanceLockResult::Unavailable);
}

TEST_F(InstanceLockTest, PathComesFromTheEnvironment) {
    setenv("DW_INSTANCE_LOCK", "/tmp/x/test.lock", 1);
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(shell::InstanceLockPath(), "/tmp/x/test.lock");
    unsetenv("DW_INSTANCE_LOCK");
    EXPECT_EQ(shell::InstanceLockPath(), "/run/user/1000/diskwright.lock");
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(shell::InstanceLockPath(), "/tmp/diskwright-" + std::to_string(getuid()) + ".lock");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(shell::InstanceLockPath(), "/tmp/diskwright-" + std::to_string(getuid()) + ".lock");
}

}  // namespace
