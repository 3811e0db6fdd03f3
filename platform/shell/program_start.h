#pragma once
// Starting a program with an argument vector (never through a shell) and
// noticing when it has ended, as the era's WinExec and module usage counts
// let a program wait for the editor it started.
//
// Who actually starts programs is the launcher installed: the host's (the
// default) or the transcript's in a scripted run, which writes the line
//   exec "/usr/bin/gedit" "/home/u/.cache/diskwright/X.TXT"
// and treats the program as ended at once.

#include <memory>
#include <string>
#include <vector>

namespace shell {

// A started program; 0 is none.
using ProgramId = int;

struct ProgramStart {
    ProgramId id = 0;  // 0 when it did not start
    int error = 0;     // the host's reason (errno) when it did not start
    // Not started because it works only in a terminal and the desktop has
    // none (error is ENOEXEC then).
    bool noTerminal = false;
    bool Started() const { return id != 0; }
};

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts the host program with these arguments (argument 0 is the
    // program). The host's runs a program marked for a terminal in the
    // desktop's terminal, and fails with noTerminal where there is none.
    virtual ProgramStart Start(const std::string& hostProgram, const std::vector<std::string>& arguments) = 0;
    // True while the program runs; an ended program is reaped and its id ends.
    virtual bool IsRunning(ProgramId id) = 0;
    // After its end: true when the program ended successfully so soon after
    // its start that it most likely handed its file to an instance already
    // running (as desktop editors do), which may still be working on it.
    virtual bool EndedAtOnce(ProgramId) { return false; }
};

ProgramStart StartProgram(const std::string& hostProgram, const std::vector<std::string>& arguments);
bool IsProgramRunning(ProgramId id);
bool ProgramEndedAtOnce(ProgramId id);

// Waits until the program has ended, handling the program's own waiting
// messages meanwhile (its windows repaint; they take no commands of their
// own, as the modal parts of the program take none either).
void WaitForProgramEnd(ProgramId id);

// Installs a launcher (nullptr: the host's); returns the previous one.
std::unique_ptr<ProgramLauncher> InstallProgramLauncher(std::unique_ptr<ProgramLauncher> launcher);
std::unique_ptr<ProgramLauncher> MakeHostLauncher();
std::unique_ptr<ProgramLauncher> MakeTranscriptLauncher();

}  // namespace shell
