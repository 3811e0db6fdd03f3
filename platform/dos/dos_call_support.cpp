#include "platform/dos/dos_call_support.h"

#include "platform/dos/current_directories.h"
#include "platform/dos/drive_table.h"

namespace dos {

DosError NormaliseForCall(std::string_view path, PathKind kind, DosPath& result)
{
    CurrentDirectories& current = TheCurrentDirectories();
    return NormalisePath(
        path, current.Drive(), [&current](char drive) -> std::string_view { return current.Directory(drive); },
        kind, result);
}

DosError DriveForCall(char driveLetter, std::shared_ptr<DriveBackend>& drive)
{
    drive = DriveTable::Instance().SharedBackend(driveLetter);
    return drive ? error::None : error::InvalidDrive;
}

DosError PrepareCall(std::string_view path, PathKind kind, DosPath& result, std::shared_ptr<DriveBackend>& drive)
{
    if (DosError error = NormaliseForCall(path, kind, result))
        return error;
    return DriveForCall(result.drive, drive);
}

}  // namespace dos
