// A backup or restore killed with SIGKILL at every step it takes in the
// start directory: after the recovery that the next start runs, the
// destinations are one whole generation, the old or the new, and no
// temporary copy or journal is left.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "store/catalogue_copy.h"
#include "store/copy_journal.h"
#include "store_fixture.h"

namespace store_test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Contents that tell the generations apart, each more than one buffer of the copy.
std::string Content(const std::string& name, const std::string& generation) {
    std::string text = name + " " + generation + "\n";
    while (text.size() < 20000) text += text;
    return text;
}

class CatalogueCopyKillTest : public StoreTest {
protected:
    // The live files of today, and a backup of an earlier day that had no
    // correspondents yet: the restore takes DWCOR.DAT away.
    void WriteGenerations() const {
        for (const store::CopiedFile& file : store::CopyList()) {
            Write(file.liveName, Content(file.liveName, "today"));
            if (std::string(file.backupName) != "DWCOR.BAK") Write(file.backupName, Content(file.liveName, "before"));
        }
    }
    void Write(const std::string& name, const std::string& text) const {
        WriteHostFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    Files Contents() const {
        Files files;
        for (const auto& entry : fs::directory_iterator(start_->HostFolder())) {
            const std::vector<std::uint8_t> bytes = ReadHostFile(entry.path().filename().string());
            files[entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
        }
        return files;
    }

    // Runs the copy in a child process and kills it once the start directory
    // has seen `events` changes (never, for 0). Returns the changes seen.
    int RunAndKill(store::CopyDirection direction, int events) {
        const int watch = inotify_init1(IN_CLOEXEC);
        EXPECT_GE(watch, 0);
        inotify_add_watch(watch, start_->HostFolder().c_str(),
                          IN_CREATE | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
        const pid_t child = fork();
        if (child == 0) {
            store::CatalogueCopy copy(direction);
            if (copy.Start()) {
                copy.CopyAll();
                copy.Finish();
            }
            _exit(0);
        }
        int seen = 0;
        alignas(inotify_event) char buffer[4096];
        // The changes are counted until the child has ended and its last
        // ones have been read.
        // Without a process descriptor (an old kernel) the end is looked for every few milliseconds.
        const int childEnd = int(syscall(SYS_pidfd_open, child, 0));
        const int wait = childEnd >= 0 ? -1 : 5;
        for (bool ended = false;;) {
            pollfd ready[2] = {{watch, POLLIN, 0}, {childEnd, POLLIN, 0}};
            if (poll(ready, 2, ended ? 0 : wait) > 0 && (ready[0].revents & POLLIN)) {
                const ssize_t length = read(watch, buffer, sizeof buffer);
                for (ssize_t at = 0; at < length;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                    if (++seen == events) kill(child, SIGKILL);
                }
                continue;
            }
            if (ended) break;
            ended = waitpid(child, nullptr, WNOHANG) == child;
        }
        if (childEnd >= 0) close(childEnd);
        close(watch);
        return seen;
    }
};

TEST_F(CatalogueCopyKillTest, EveryKillLeavesOneGenerationAfterTheRecovery) {
    for (const store::CopyDirection direction : {store::CopyDirection::Backup, store::CopyDirection::Restore}) {
        const bool backup = direction == store::CopyDirection::Backup;
        SCOPED_TRACE(backup ? "backup" : "restore");
        for (const auto& entry : fs::directory_iterator(start_->HostFolder())) fs::remove(entry.path());
        WriteGenerations();
        const Files before = Contents();
        const int steps = RunAndKill(direction, 0);
        ASSERT_GT(steps, 10);
        const Files after = Contents();
        for (int kill = 1; kill <= steps; ++kill) {
            SCOPED_TRACE("killed at change " + std::to_string(kill));
            for (const auto& entry : fs::directory_iterator(start_->HostFolder())) fs::remove(entry.path());
            WriteGenerations();
            RunAndKill(direction, kill);
            store::RecoverInterruptedCopy();
            const Files recovered = Contents();
            if (recovered != before) {
                EXPECT_EQ(recovered, after) << "neither generation";
            }
        }
    }
}

}  // namespace
}  // namespace store_test
