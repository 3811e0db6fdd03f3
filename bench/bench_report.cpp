#include "bench/bench_report.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

double MedianMilliseconds(int runs, const std::function<void()>& work, const std::function<void()>& prepare) {
    std::vector<double> times;
    for (int run = 0; run < std::max(runs, 1); ++run) {
        if (prepare) prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double CatMilliseconds(const std::string& hostFile, int runs) {
    return CatMilliseconds(std::vector<std::string>{hostFile}, runs);
}

double CatMilliseconds(const std::vector<std::string>& hostFiles, int runs) {
    std::vector<std::string> arguments{"cat"};
    arguments.insert(arguments.end(), hostFiles.begin(), hostFiles.end());
    return ProgramMilliseconds(arguments, runs);
}

void RunProgram(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

double ProgramMilliseconds(const std::vector<std::string>& arguments, int runs,
                           const std::function<void()>& prepare) {
    return MedianMilliseconds(runs, [&arguments] { RunProgram(arguments); }, prepare);
}

void Report(const std::string& what, double figure, const std::string& referenceName, double reference,
            double goal) {
    const double ratio = reference > 0 ? figure / reference : 0;
    std::printf("%-58s %10.2f ms; %s %10.2f ms; ratio %6.2f", what.c_str(), figure, referenceName.c_str(), reference,
                ratio);
    if (goal > 0) std::printf(" (goal at most %g)", goal);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace bench
