#pragma once
// The process's current drive and the current directory of each drive, as
// DOS keeps them. They start from the host's current directory at first use:
// the drive that shows it (host_location.h) and its DOS path there; when no
// drive shows it, drive C (or the first drive there is) at its root.

#include <array>
#include <string>

namespace dos {

class CurrentDirectories {
public:
    char Drive();
    void SetDrive(char driveLetter);
    // "" for the root, "DISKWRT\DATA" below it.
    const std::string& Directory(char driveLetter);
    void SetDirectory(char driveLetter, std::string directory);
    // Forgets everything; the next call starts again from the host.
    void Reset();

private:
    void EnsureStarted();

    bool started_ = false;
    char drive_ = 'C';
    std::array<std::string, 26> directories_;
};

CurrentDirectories& TheCurrentDirectories();

}  // namespace dos
