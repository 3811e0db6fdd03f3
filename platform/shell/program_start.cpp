#include "platform/shell/program_start.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/shell/terminal_program.h"
#include "platform/win/process.h"
#include "platform/win/script/transcript.h"

extern char** environ;

namespace shell {
namespace {

class HostLauncher : public ProgramLauncher {
public:
    ProgramStart Start(const std::string& hostProgram, const std::vector<std::string>& arguments) override {
        // A program that works only in a terminal runs in the desktop's.
        std::vector<std::string> vector = CommandForProgram(hostProgram, arguments);
        if (vector.empty()) return {0, ENOEXEC, true};
        std::vector<char*> argv;
        for (std::string& argument : vector) argv.push_back(argument.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The program gets no terminal input of ours.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        pid_t pid = 0;
        const int result = posix_spawn(&pid, vector.front().c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (result != 0) return {0, result};
        started_[pid] = Clock::now();
        return {static_cast<ProgramId>(pid), 0};
    }

    bool IsRunning(ProgramId id) override {
        if (id <= 0) return false;
        int status = 0;
        const pid_t result = waitpid(static_cast<pid_t>(id), &status, WNOHANG);
        if (result == 0) return true;
        // Ended (and reaped), or not a child of ours.
        if (auto start = started_.find(id); start != started_.end()) {
            const bool success = result == id && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (success && Clock::now() - start->second < HandOffTime) atOnce_.insert(id);
            started_.erase(start);
        }
        return false;
    }

    bool EndedAtOnce(ProgramId id) override { return atOnce_.erase(id) > 0; }

private:
    using Clock = std::chrono::steady_clock;
    // A program that hands its file on ends within moments; an editor the
    // user worked in runs far longer.
    static constexpr std::chrono::seconds HandOffTime{3};
    std::map<ProgramId, Clock::time_point> started_;
    std::set<ProgramId> atOnce_;
};

class TranscriptLauncher : public ProgramLauncher {
public:
    ProgramStart Start(const std::string& hostProgram, const std::vector<std::string>& arguments) override {
        std::string line = "exec " + win::script::Quote(hostProgram);
        for (const std::string& argument : arguments) line += " " + win::script::Quote(argument);
        win::TranscriptNote(line);
        return {++lastId_, 0};
    }
    bool IsRunning(ProgramId) override { return false; }

private:
    ProgramId lastId_ = 0;
};

std::unique_ptr<ProgramLauncher>& Installed() {
    static std::unique_ptr<ProgramLauncher> launcher = MakeHostLauncher();
    return launcher;
}

}  // namespace

std::unique_ptr<ProgramLauncher> MakeHostLauncher() { return std::make_unique<HostLauncher>(); }
std::unique_ptr<ProgramLauncher> MakeTranscriptLauncher() { return std::make_unique<TranscriptLauncher>(); }

std::unique_ptr<ProgramLauncher> InstallProgramLauncher(std::unique_ptr<ProgramLauncher> launcher) {
    if (!launcher) launcher = MakeHostLauncher();
    std::unique_ptr<ProgramLauncher> previous = std::move(Installed());
    Installed() = std::move(launcher);
    return previous;
}

ProgramStart StartProgram(const std::string& hostProgram, const std::vector<std::string>& arguments) {
    return Installed()->Start(hostProgram, arguments);
}

bool IsProgramRunning(ProgramId id) { return Installed()->IsRunning(id); }

bool ProgramEndedAtOnce(ProgramId id) { return Installed()->EndedAtOnce(id); }

void WaitForProgramEnd(ProgramId id) {
    constexpr auto Pause = std::chrono::milliseconds(50);
    while (IsProgramRunning(id)) {
        win::DispatchWaitingMessages();
        std::this_thread::sleep_for(Pause);
    }
}

}  // namespace shell
