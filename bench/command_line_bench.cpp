// Speed and memory of `diskwright find` and `diskwright export` on a big
// generated catalogue, each against a reference of the same run:
// - find "qz" (a name in 1 % of 1,000,000 file records), its output piped,
//   against `grep -c QZ DWFILES.DAT` piped (goal: at most 1.5 times);
// - export --format csv of the whole catalogue into a file, against `cat`
//   of the five data files plus writing as many bytes as the export's into
//   a file (goal: at most 3 times);
// - the peak memory of both with 250,000, 500,000 and 1,000,000 file
//   records (goal: flat, the same within a few megabytes).
//
// Run by hand: build/bench/dw_command_line_bench [FOLDER]
// The catalogues are made in FOLDER (default: a new folder under /tmp),
// which is left in place.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_report.h"
#include "bench/catalogue_generator.h"

namespace {

struct Outcome {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

// Runs `command` with /bin/sh in `folder`, the start directory given as
// DW_HOME; the wall time and the peak memory of its largest process.
Outcome Shell(const std::string& command, const std::string& folder) {
    Outcome outcome;
    const std::string home = "DW_HOME=" + folder;
    std::string shell = "/bin/sh", flag = "-c", line = "cd '" + folder + "' && " + command;
    char* argv[] = {shell.data(), flag.data(), line.data(), nullptr};
    std::string path = std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    std::string homeVariable = home;
    char* environment[] = {homeVariable.data(), path.data(), nullptr};
    outcome.milliseconds = bench::MedianMilliseconds(5, [&] {
        pid_t child = 0;
        if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, environment) != 0) return;
        int status = 0;
        rusage usage{};
        // The shell's figure covers the processes it waited for.
        wait4(child, &status, 0, &usage);
        outcome.peakKilobytes = std::max(outcome.peakKilobytes, usage.ru_maxrss);
    });
    return outcome;
}

bool Generate(const std::filesystem::path& folder, int filesPerDisk) {
    std::filesystem::create_directories(folder);
    bench::CatalogueShape shape;
    shape.filesPerDisk = filesPerDisk;
    bench::CatalogueSummary summary;
    std::string error;
    if (!bench::GenerateCatalogue(folder, shape, summary, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    std::filesystem::path root;
    if (argumentCount > 1) {
        root = arguments[1];
    } else {
        char pattern[] = "/tmp/dw-command-line-bench-XXXXXX";
        if (!mkdtemp(pattern)) return 1;
        root = pattern;
    }
    const std::string program = DW_PROGRAM;
    const std::string big = (root / "files-1000000").string();
    if (!Generate(big, 100)) return 1;

    const Outcome find = Shell("'" + program + "' find qz | cat > /dev/null", big);
    const Outcome grep = Shell("grep -c QZ DWFILES.DAT | cat > /dev/null", big);
    bench::Report("find qz (1 % of 1,000,000 file records), piped", find.milliseconds, "grep -c QZ DWFILES.DAT",
                  grep.milliseconds, 1.5);

    const std::string exported = (root / "export.csv").string();
    const Outcome exportCsv = Shell("'" + program + "' export --format csv --output '" + exported + "'", big);
    const auto bytes = std::filesystem::file_size(exported);
    const Outcome copy = Shell("cat DWLIB.DAT DWBOX.DAT DWBIN.DAT DWVOL.DAT DWFILES.DAT > /dev/null && head -c " +
                                   std::to_string(bytes) + " /dev/zero > '" + (root / "same-bytes").string() + "'",
                               big);
    bench::Report("export --format csv, " + std::to_string(bytes / 1000000) + " MB", exportCsv.milliseconds,
                  "cat + write as many bytes", copy.milliseconds, 3);

    std::printf("peak memory (MB) at 250,000 / 500,000 / 1,000,000 file records:\n");
    for (const char* verb : {"export --format csv --output /dev/null", "find qz"}) {
        std::printf("  %-40s", verb);
        for (const int filesPerDisk : {25, 50, 100}) {
            const std::string folder = (root / ("files-" + std::to_string(filesPerDisk * 10000))).string();
            const bool made = filesPerDisk == 100 || std::filesystem::exists(folder + "/DWFILES.DAT");
            if (!made && !Generate(folder, filesPerDisk)) return 1;
            const Outcome run = Shell("'" + program + "' " + verb + " > /dev/null", folder);
            std::printf(" %6.1f", double(run.peakKilobytes) / 1024);
        }
        std::printf("\n");
    }
    std::printf("catalogues in %s\n", root.c_str());
}
