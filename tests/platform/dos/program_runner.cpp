#include "program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>

extern char** environ;

namespace dos::testing {

namespace {

std::string FindProgram(const std::string& name)
{
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/sbin:/sbin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string candidate = path.substr(start, end - start) + "/" + name;
        start = end + 1;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

}  // namespace

bool HaveProgram(const std::string& name)
{
    return !FindProgram(name).empty();
}

ProgramResult RunProgram(const std::vector<std::string>& arguments)
{
    ProgramResult result;
    if (arguments.empty())
        return result;
    const std::string program = FindProgram(arguments[0]);
    if (program.empty())
        return result;
    char outputName[] = "/tmp/dw-program-output-XXXXXX";
    const int output = mkstemp(outputName);
    if (output < 0)
        return result;
    unlink(outputName);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_adddup2(&actions, output, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) {
        int status = 0;
        pid_t waited = 0;
        do {
            waited = waitpid(child, &status, 0);
        } while (waited < 0 && errno == EINTR);
        if (waited == child && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    lseek(output, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(output, buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(got));
    close(output);
    return result;
}

}  // namespace dos::testing
