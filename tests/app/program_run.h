#pragma once
// Runs the built diskwright program in a prepared start directory, scripted,
// as a user would start it there: its own drive set-up, lock file and home.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace app::testing {

struct ProgramRun {
    int exitCode = -1;  // -1 when the program did not exit (a signal ended it)
    int signal = 0;     // the signal that ended it, or 0
    std::string transcript;
    std::string standardError;
};

class ProgramRoot {
public:
    // A fresh root with "dosdevices/" (a: empty, c: -> "c/"), "c/DISKWRT"
    // holding DWLINK.DLL and DWH3.HLP, and private home folders.
    ProgramRoot();
    ~ProgramRoot();
    ProgramRoot(const ProgramRoot&) = delete;
    ProgramRoot& operator=(const ProgramRoot&) = delete;

    const std::string& Path() const { return root_; }
    std::string StartDirectory() const { return root_ + "/c/DISKWRT"; }
    std::string Dosdevices() const { return root_ + "/dosdevices"; }
    std::string LockFile() const { return root_ + "/instance.lock"; }
    // Re-points (or removes, with "") a drive's link.
    void Link(char drive, const std::string& target) const;

    // Starts the program in `directory` (the start directory when empty)
    // with the script and waits for its end. `fileSizeLimit` (bytes, 0 for
    // none) is the largest file it may write, as `ulimit -f` sets it.
    ProgramRun Run(const std::string& script, const std::string& directory = "",
                   unsigned long long fileSizeLimit = 0) const;

    // Starts the program with the script and kills it (SIGKILL) once it is
    // stuck in the middle of its run: its transcript goes to a pipe of one
    // page that is no longer read once `marker` has come, so the program
    // stops at a write of the transcript a few kilobytes later. The
    // transcript holds what was read.
    ProgramRun RunAndKill(const std::string& script, const std::string& marker) const;

    // Starts the program with the script under a system-call tracer and
    // shows it every write, commit, rename and deletion it makes on a file
    // (in the order made, before each takes effect). When `visit` returns
    // true the program is killed (SIGKILL) there, before that call. `traced`
    // comes back false where the system lets no process be traced.
    struct FileCall {
        enum class Kind { Write, Commit, Rename, Delete } kind;
        std::string path;    // the file written, committed, deleted or renamed
        std::string target;  // a rename's new name
    };
    ProgramRun RunTraced(const std::string& script, const std::function<bool(const FileCall&)>& visit,
                         bool& traced) const;

    // Starts the program on the screen backend (offscreen, no script),
    // sends it `signal` once `readyFile` exists and waits for its end.
    // Bounded: the program is killed when the file never comes.
    ProgramRun RunOnScreenAndSignal(int signal, const std::string& readyFile) const;

private:
    std::string root_;
};

// The environment a run of the program gets (run_*.cpp).
std::vector<std::string> RunEnvironment(const std::string& root, const std::string& transcriptPath,
                                        const std::string& lockFile, const std::string& dosdevices);

std::string ReadHostFile(const std::string& path);
void WriteHostFile(const std::string& path, const std::string& content);
bool HostFileExists(const std::string& path);
// The names in a host directory, sorted.
std::vector<std::string> DirectoryNames(const std::string& path);

}  // namespace app::testing
