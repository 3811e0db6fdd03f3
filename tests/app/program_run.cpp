#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace app::testing {

namespace fs = std::filesystem;

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteHostFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool HostFileExists(const std::string& path) { return fs::exists(path); }

std::vector<std::string> DirectoryNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ProgramRoot::ProgramRoot() {
    char pattern[] = "/tmp/dw-app-run-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const char* folder : {"dosdevices", "c/DISKWRT", "home", "config", "cache", "runtime", "data", "tmp"})
        fs::create_directories(root_ + "/" + folder);
    Link('a', "/dev/null/no-disk");
    Link('c', root_ + "/c");
    fs::copy_file(DW_HOOK_LIBRARY, StartDirectory() + "/DWLINK.DLL");
    fs::copy_file(DW_HELP_FILE, StartDirectory() + "/DWH3.HLP");
}

ProgramRoot::~ProgramRoot() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void ProgramRoot::Link(char drive, const std::string& target) const {
    const std::string entry = Dosdevices() + "/" + std::string(1, drive) + ":";
    std::error_code ignored;
    fs::remove(entry, ignored);
    if (!target.empty()) fs::create_symlink(target, entry);
}

// The environment of a run: the test's own without what would reach
// outside the root.
std::vector<std::string> RunEnvironment(const std::string& root, const std::string& transcriptPath,
                                        const std::string& lockFile, const std::string& dosdevices) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_", 0) == 0 || entry.rfind("HOME=", 0) == 0 || entry.rfind("DW_", 0) == 0 ||
            entry.rfind("DISKWRIGHT_", 0) == 0 || entry.rfind("TMPDIR=", 0) == 0)
            continue;
        environment.push_back(entry);
    }
    environment.push_back("DW_SCRIPT=" + root + "/run.dws");
    environment.push_back("DW_TRANSCRIPT=" + transcriptPath);
    environment.push_back("DW_INSTANCE_LOCK=" + lockFile);
    environment.push_back("DISKWRIGHT_DOSDEVICES=" + dosdevices);
    environment.push_back("HOME=" + root + "/home");
    environment.push_back("XDG_CONFIG_HOME=" + root + "/config");
    environment.push_back("XDG_CACHE_HOME=" + root + "/cache");
    environment.push_back("XDG_RUNTIME_DIR=" + root + "/runtime");
    // No desktop applications: the default editor is none.
    environment.push_back("XDG_DATA_HOME=" + root + "/data");
    environment.push_back("XDG_DATA_DIRS=" + root + "/data");
    environment.push_back("TMPDIR=" + root + "/tmp");
    return environment;
}

namespace {

// Starts the program in `where`; its standard error goes to `errorPath`. 0 when it could not start.
pid_t Spawn(std::vector<std::string> environment, const std::string& where, const std::string& errorPath,
            unsigned long long fileSizeLimit) {
    std::vector<char*> env;
    for (auto& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    std::string program = DW_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    const std::string here = fs::current_path().string();
    fs::current_path(where);
    // The limit is inherited by the child; the test's own is put back at once.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    if (fileSizeLimit != 0) {
        rlimit limit = saved;
        limit.rlim_cur = rlim_t(fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    setrlimit(RLIMIT_FSIZE, &saved);
    fs::current_path(here);
    return spawned == 0 ? pid : 0;
}

void Wait(pid_t pid, ProgramRun& run) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Whether the process sits in a write(2) call to the file at `path`. Where
// the system does not show a process's system call, a process asleep for
// `sleepingPolls` polls in a row counts as stuck there.
bool WritingTo(pid_t pid, const std::string& path, int& sleepingPolls) {
    const std::string process = "/proc/" + std::to_string(pid);
    const std::string syscall = ReadHostFile(process + "/syscall");
    if (syscall.empty()) {
        const std::string stat = ReadHostFile(process + "/stat");
        const std::size_t state = stat.rfind(')');
        const bool asleep = state != std::string::npos && state + 2 < stat.size() && stat[state + 2] == 'S';
        sleepingPolls = asleep ? sleepingPolls + 1 : 0;
        constexpr int AsleepLongEnough = 200;
        return sleepingPolls >= AsleepLongEnough;
    }
    if (syscall.rfind("1 ", 0) != 0) return false;
    const unsigned long fd = std::strtoul(syscall.c_str() + 2, nullptr, 16);
    std::error_code error;
    return fs::read_symlink(process + "/fd/" + std::to_string(fd), error).string() == path;
}

}  // namespace

ProgramRun ProgramRoot::Run(const std::string& script, const std::string& directory,
                            unsigned long long fileSizeLimit) const {
    WriteHostFile(root_ + "/run.dws", script);
    const std::string transcriptPath = root_ + "/run.dwt";
    const std::string errorPath = root_ + "/run.stderr";
    ProgramRun run;
    const pid_t pid = Spawn(RunEnvironment(root_, transcriptPath, LockFile(), Dosdevices()),
                            directory.empty() ? StartDirectory() : directory, errorPath, fileSizeLimit);
    if (pid == 0) return run;
    Wait(pid, run);
    run.transcript = ReadHostFile(transcriptPath);
    run.standardError = ReadHostFile(errorPath);
    return run;
}

ProgramRun ProgramRoot::RunAndKill(const std::string& script, const std::string& marker) const {
    WriteHostFile(root_ + "/run.dws", script);
    const std::string transcriptPath = root_ + "/run.pipe";
    const std::string errorPath = root_ + "/run.stderr";
    ProgramRun run;
    if (mkfifo(transcriptPath.c_str(), 0600) != 0) return run;
    const int pipe = open(transcriptPath.c_str(), O_RDONLY | O_NONBLOCK);
    if (pipe < 0) return run;
    const int pipeSize = fcntl(pipe, F_SETPIPE_SZ, 4096);
    const pid_t pid = Spawn(RunEnvironment(root_, transcriptPath, LockFile(), Dosdevices()), StartDirectory(),
                            errorPath, 0);
    if (pid == 0 || pipeSize <= 0) {
        close(pipe);
        return run;
    }
    // Read until the marker has come, then no more: the pipe fills and the
    // program stops at its next write of the transcript. Bounded, in case it
    // never comes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool stuck = false;
    int sleepingPolls = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (run.transcript.find(marker) == std::string::npos) {
            char buffer[512];
            const ssize_t got = read(pipe, buffer, sizeof buffer);
            if (got > 0) run.transcript.append(buffer, std::size_t(got));
        } else if (WritingTo(pid, transcriptPath, sleepingPolls)) {
            stuck = true;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            close(pipe);
            return run;  // it ended by itself: exitCode stays -1, signal 0
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGKILL);
    Wait(pid, run);
    if (!stuck) run.signal = 0;
    close(pipe);
    run.standardError = ReadHostFile(errorPath);
    return run;
}


ProgramRun ProgramRoot::RunOnScreenAndSignal(int signal, const std::string& readyFile) const {
    std::vector<std::string> environment;
    for (auto& entry : RunEnvironment(root_, root_ + "/run.dwt", LockFile(), Dosdevices()))
        if (entry.rfind("DW_SCRIPT=", 0) != 0 && entry.rfind("DW_TRANSCRIPT=", 0) != 0 &&
            entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            environment.push_back(entry);
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    ProgramRun run;
    const pid_t pid = Spawn(environment, StartDirectory(), root_ + "/run.stderr", 0);
    if (pid == 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(readyFile) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(pid, fs::exists(readyFile) ? signal : SIGKILL);
    Wait(pid, run);
    run.standardError = ReadHostFile(root_ + "/run.stderr");
    return run;
}

}  // namespace app::testing
