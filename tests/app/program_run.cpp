#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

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

ProgramRun ProgramRoot::Run(const std::string& script, const std::string& directory) const {
    WriteHostFile(root_ + "/run.dws", script);
    const std::string transcriptPath = root_ + "/run.dwt";
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_", 0) == 0 || entry.rfind("HOME=", 0) == 0 || entry.rfind("DW_", 0) == 0 ||
            entry.rfind("DISKWRIGHT_", 0) == 0 || entry.rfind("TMPDIR=", 0) == 0)
            continue;
        environment.push_back(entry);
    }
    environment.push_back("DW_SCRIPT=" + root_ + "/run.dws");
    environment.push_back("DW_TRANSCRIPT=" + transcriptPath);
    environment.push_back("DW_INSTANCE_LOCK=" + LockFile());
    environment.push_back("DISKWRIGHT_DOSDEVICES=" + Dosdevices());
    environment.push_back("HOME=" + root_ + "/home");
    environment.push_back("XDG_CONFIG_HOME=" + root_ + "/config");
    environment.push_back("XDG_CACHE_HOME=" + root_ + "/cache");
    environment.push_back("XDG_RUNTIME_DIR=" + root_ + "/runtime");
    // No desktop applications: the default editor is none.
    environment.push_back("XDG_DATA_HOME=" + root_ + "/data");
    environment.push_back("XDG_DATA_DIRS=" + root_ + "/data");
    environment.push_back("TMPDIR=" + root_ + "/tmp");
    std::vector<char*> env;
    for (auto& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    std::string program = DW_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    const std::string where = directory.empty() ? StartDirectory() : directory;
    const std::string here = fs::current_path().string();
    fs::current_path(where);
    const std::string errorPath = root_ + "/run.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    fs::current_path(here);
    ProgramRun run;
    if (spawned != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.transcript = ReadHostFile(transcriptPath);
    run.standardError = ReadHostFile(errorPath);
    return run;
}

}  // namespace app::testing
