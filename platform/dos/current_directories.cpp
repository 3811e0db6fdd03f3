#include "platform/dos/current_directories.h"

#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_location.h"

namespace dos {

CurrentDirectories& TheCurrentDirectories()
{
    static CurrentDirectories directories;
    return directories;
}

void CurrentDirectories::EnsureStarted()
{
    if (started_)
        return;
    started_ = true;
    for (auto& directory : directories_)
        directory.clear();
    char buffer[4096];
    DosPath start;
    if (getcwd(buffer, sizeof buffer) != nullptr && FindDosPathOfHostPath(buffer, MaxDirectoryLength, start)) {
        drive_ = start.drive;
        directories_[drive_ - 'A'] = start.IsRoot() ? std::string() : start.path.substr(1);
        return;
    }
    DriveTable& table = DriveTable::Instance();
    drive_ = 'C';
    if (table.Type('C') != DriveType::None)
        return;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (table.Type(letter) != DriveType::None) {
            drive_ = letter;
            return;
        }
    }
}

char CurrentDirectories::Drive()
{
    EnsureStarted();
    return drive_;
}

void CurrentDirectories::SetDrive(char driveLetter)
{
    EnsureStarted();
    drive_ = driveLetter;
}

const std::string& CurrentDirectories::Directory(char driveLetter)
{
    EnsureStarted();
    return directories_[static_cast<std::size_t>(driveLetter - 'A')];
}

void CurrentDirectories::SetDirectory(char driveLetter, std::string directory)
{
    EnsureStarted();
    directories_[static_cast<std::size_t>(driveLetter - 'A')] = std::move(directory);
}

void CurrentDirectories::Reset()
{
    started_ = false;
}

}  // namespace dos
