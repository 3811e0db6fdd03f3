#pragma once
// Diskwright from a terminal: `diskwright` with a verb (export, find,
// --help, --version) answers on standard output from the data files of the
// start directory (DW_HOME, else the current directory), read-only, without
// the window, the instance lock or the drives. The verbs and their options
// are in arguments.h.
//
// Floor 11: command_line/ stands on export/, the search rules, store/ and
// platform/ (hostfile/ for the start directory's files); only app/main.cpp
// uses it.

namespace command_line {

// Whether the program was started with arguments, and so runs as a command.
inline bool Requested(int argumentCount) { return argumentCount > 1; }

// Runs the command and returns the exit status: 0 done (for find: something
// found), 1 nothing found, 2 an error (told on standard error). A damaged
// data file is told on standard error and what can be read is still used.
int Run(int argumentCount, char** arguments);

}  // namespace command_line
