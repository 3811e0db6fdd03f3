// Drives, the current drive and directory, full paths and disk space.

#include "platform/dos/current_directories.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_call_support.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_handle_table.h"
#include "platform/dos/short_name.h"

namespace dos {

DriveType GetDriveType(char driveLetter)
{
    return DriveTable::Instance().Type(driveLetter);
}

char GetCurrentDrive()
{
    return TheCurrentDirectories().Drive();
}

DosError SetCurrentDrive(char driveLetter)
{
    const char letter = ToUpperAscii(driveLetter);
    if (letter < 'A' || letter > 'Z' || GetDriveType(letter) == DriveType::None)
        return error::InvalidDrive;
    TheCurrentDirectories().SetDrive(letter);
    return error::None;
}

DosError GetCurrentDirectory(char driveLetter, std::string& directory)
{
    const char letter = driveLetter == 0 ? GetCurrentDrive() : ToUpperAscii(driveLetter);
    if (letter < 'A' || letter > 'Z' || GetDriveType(letter) == DriveType::None)
        return error::InvalidDrive;
    directory = TheCurrentDirectories().Directory(letter);
    return error::None;
}

DosError ChangeDirectory(std::string_view path)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Name, target, drive))
        return error;
    if (target.Full().size() > MaxDirectoryLength)
        return error::PathNotFound;
    if (DosError error = drive->CheckDirectory(target.path))
        return error;
    TheCurrentDirectories().SetDirectory(target.drive, target.IsRoot() ? std::string() : target.path.substr(1));
    return error::None;
}

DosError FullPath(std::string_view path, std::string& full)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Pattern, target, drive))
        return error;
    full = target.Full();
    return error::None;
}

DosError GetDiskSpace(int driveNumber, DiskSpace& space)
{
    if (driveNumber < 0 || driveNumber > 26)
        return error::InvalidDrive;
    const char letter = driveNumber == 0 ? GetCurrentDrive() : static_cast<char>('A' + driveNumber - 1);
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = DriveForCall(letter, drive))
        return error;
    return drive->GetDiskSpace(space);
}

DosError GetMediumIdentity(char driveLetter, std::uint64_t& identity)
{
    identity = 0;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = DriveForCall(ToUpperAscii(driveLetter), drive))
        return error;
    return drive->GetMediumIdentity(identity);
}

DosError VerifyMedium(char driveLetter)
{
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = DriveForCall(ToUpperAscii(driveLetter), drive))
        return error;
    return drive->VerifyMedium();
}

void ResetProcessState()
{
    TheFileHandleTable().CloseAll();
    TheCurrentDirectories().Reset();
}

}  // namespace dos
