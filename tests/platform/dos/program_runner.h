#pragma once
// Runs a fixture tool (mscompress, mkfs.fat, mcopy, fsck.fat) with an
// argument vector, found on PATH or in /usr/sbin and /sbin, and waits for it.

#include <string>
#include <vector>

namespace dos::testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when the program could not be started or did not exit normally
    std::string output;  // standard output and standard error together
};

ProgramResult RunProgram(const std::vector<std::string>& arguments);

// True when the tool can be found.
bool HaveProgram(const std::string& name);

}  // namespace dos::testing
