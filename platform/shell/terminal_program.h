#pragma once
// Programs that work only in a terminal (vim, nano, mc): the desktop's
// application files mark them Terminal=true. Started without a terminal
// such a program sees no keyboard and shows nothing, so it is started in the
// desktop's terminal instead.

#include <string>
#include <vector>

namespace shell {

// True when an application file of the desktop marked Terminal=true starts
// the host program `hostProgram` (an absolute path; links are followed, so
// /usr/bin/vim is vim.basic's own entry).
bool NeedsTerminal(const std::string& hostProgram);

// The desktop's terminal as the first arguments of a vector that runs the
// program after them ({"/usr/bin/x-terminal-emulator", "-e"}); empty when
// the host has none of the terminals known here.
std::vector<std::string> TerminalCommand();

// The argument vector that starts `hostProgram` with `arguments` as a user
// expects to see it: in the terminal when it needs one. Empty when it needs
// a terminal and there is none.
std::vector<std::string> CommandForProgram(const std::string& hostProgram, const std::vector<std::string>& arguments);

}  // namespace shell
