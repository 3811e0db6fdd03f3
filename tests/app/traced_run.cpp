// ProgramRoot::RunTraced: the program under ptrace, stopped at each system
// call that changes a file, so that a test can kill it between any two.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>

#include "program_run.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

std::string DescriptorPath(pid_t pid, long long descriptor) {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(descriptor), error).string();
}

// A zero-terminated path in the traced process's memory.
std::string PathAt(pid_t pid, unsigned long long address) {
    std::string path;
    const int memory = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (memory < 0) return path;
    char buffer[4096];
    const ssize_t got = pread(memory, buffer, sizeof buffer, off_t(address));
    close(memory);
    for (ssize_t i = 0; i < got && buffer[i] != '\0'; ++i) path += buffer[i];
    return path;
}

// A path relative to a directory descriptor (AT_FDCWD: the working directory).
std::string PathFrom(pid_t pid, long long directory, unsigned long long address) {
    std::string path = PathAt(pid, address);
    if (path.empty() || path.front() == '/') return path;
    const std::string base = directory == AT_FDCWD
                                 ? fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd").string()
                                 : DescriptorPath(pid, directory);
    return base + "/" + path;
}

#if defined(__x86_64__)
// The file call a system call entry makes, if it is one.
std::optional<ProgramRoot::FileCall> FileCallOf(pid_t pid, const user_regs_struct& regs) {
    using Kind = ProgramRoot::FileCall::Kind;
    const auto a = [&](int n) { return n == 0 ? regs.rdi : n == 1 ? regs.rsi : n == 2 ? regs.rdx : regs.r10; };
    // A descriptor argument, signed as the kernel reads it (AT_FDCWD is negative).
    const auto d = [&](int n) { return static_cast<long long>(static_cast<int>(a(n))); };
    switch (regs.orig_rax) {
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_ftruncate: return ProgramRoot::FileCall{Kind::Write, DescriptorPath(pid, d(0)), {}};
    // Writes the file of its third argument (a backup's copy).
    case SYS_copy_file_range: return ProgramRoot::FileCall{Kind::Write, DescriptorPath(pid, d(2)), {}};
    case SYS_fsync:
    case SYS_fdatasync: return ProgramRoot::FileCall{Kind::Commit, DescriptorPath(pid, d(0)), {}};
    case SYS_rename:
        return ProgramRoot::FileCall{Kind::Rename, PathFrom(pid, AT_FDCWD, a(0)), PathFrom(pid, AT_FDCWD, a(1))};
    case SYS_renameat:
    case SYS_renameat2:
        return ProgramRoot::FileCall{Kind::Rename, PathFrom(pid, d(0), a(1)),
                                     PathFrom(pid, d(2), a(3))};
    case SYS_unlink: return ProgramRoot::FileCall{Kind::Delete, PathFrom(pid, AT_FDCWD, a(0)), {}};
    case SYS_unlinkat: return ProgramRoot::FileCall{Kind::Delete, PathFrom(pid, d(0), a(1)), {}};
    default: return std::nullopt;
    }
}
#endif

}  // namespace

ProgramRun ProgramRoot::RunTraced(const std::string& script, const std::function<bool(const FileCall&)>& visit,
                                  bool& traced) const {
    traced = false;
    ProgramRun run;
#if defined(__x86_64__)
    WriteHostFile(root_ + "/run.dws", script);
    const std::string transcriptPath = root_ + "/run.dwt";
    std::vector<std::string> environment = RunEnvironment(root_, transcriptPath, LockFile(), Dosdevices());
    std::vector<char*> env;
    for (auto& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    std::string program = DW_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    const std::string directory = StartDirectory();
    const std::string errorPath = root_ + "/run.stderr";

    const pid_t child = fork();
    if (child == 0) {
        const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (error >= 0) dup2(error, 2);
        if (chdir(directory.c_str()) != 0 || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
        raise(SIGSTOP);
        execve(program.c_str(), argv, env.data());
        _exit(127);
    }
    if (child < 0) return run;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        // Tracing refused (the child ended at once).
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    traced = true;
    ptrace(PTRACE_SETOPTIONS, child, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE | PTRACE_O_TRACEEXEC);
    ptrace(PTRACE_SYSCALL, child, nullptr, nullptr);
    // Each traced thread alternates between entering and leaving calls.
    std::set<pid_t> inCall;
    bool killed = false;
    for (;;) {
        const pid_t thread = waitpid(-1, &status, __WALL);
        if (thread < 0) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (thread == child) {
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                break;
            }
            continue;
        }
        int deliver = 0;
        if (WIFSTOPPED(status) && WSTOPSIG(status) == (SIGTRAP | 0x80)) {
            if (inCall.erase(thread) == 0) {
                inCall.insert(thread);
                user_regs_struct regs{};
                if (!killed && ptrace(PTRACE_GETREGS, thread, nullptr, &regs) == 0) {
                    if (const std::optional<FileCall> call = FileCallOf(thread, regs); call && visit(*call)) {
                        kill(child, SIGKILL);
                        killed = true;
                    }
                }
            }
        } else if (WIFSTOPPED(status) && (status >> 8) == (SIGTRAP | (PTRACE_EVENT_CLONE << 8))) {
        } else if (WIFSTOPPED(status) && (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
        } else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP && WSTOPSIG(status) != SIGSTOP) {
            deliver = WSTOPSIG(status);
        }
        ptrace(PTRACE_SYSCALL, thread, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    }
    run.transcript = ReadHostFile(transcriptPath);
    run.standardError = ReadHostFile(errorPath);
#else
    (void)script;
    (void)visit;
#endif
    return run;
}

}  // namespace app::testing
