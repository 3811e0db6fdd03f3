#pragma once
// Runs the independent FAT tools (mkfs.fat, fsck.fat, the mtools, mscompress)
// for tests: always by argument vector, never through a shell, with stdout
// and stderr captured.

#include <string>
#include <utility>
#include <vector>

namespace dw::test {

struct ToolResult {
    int exitCode = -1;  // -1 when the program could not be started or was killed
    std::string output;
    std::string errors;
    bool Succeeded() const { return exitCode == 0; }
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// The full path of a tool found on PATH or in /usr/sbin, /sbin ("" when none).
std::string FindTool(const std::string& name);

// Runs argv[0] (looked up with FindTool) with the further arguments; the
// extra variables are added to the environment.
ToolResult RunTool(const std::vector<std::string>& argv, const Environment& extraEnvironment = {});

}  // namespace dw::test
