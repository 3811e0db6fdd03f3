#pragma once
// DOS file services: the calls the program makes on drives, directories and
// files, by DOS path ("A:\GAMES\DOOM.EXE", "GAMES\*.*", "..\X.TXT").
//
// A path may carry a drive letter; without one it is on the current drive.
// A relative path is taken from that drive's current directory. Paths are
// upper-cased, "/" is accepted as "\", "." and ".." are resolved, and a full
// path longer than 79 characters is refused with error::PathNotFound.
// Every call returns a DOS error code (0 on success) and never throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos_types.h"

namespace dos {

inline constexpr std::size_t MaxPathLength = 79;

// Drive letters are 'A'..'Z'; drive numbers in calls that take one are 0 = A.
DriveType GetDriveType(char driveLetter);
char GetCurrentDrive();
DosError SetCurrentDrive(char driveLetter);
// The current directory of a drive without drive or leading backslash
// ("" for the root, "DISKWRT\DATA"), as DOS returns it.
DosError GetCurrentDirectory(char driveLetter, std::string& directory);
DosError ChangeDirectory(std::string_view path);

// The full DOS path ("C:\DISKWRT\DW.INI") of `path`, or error::PathNotFound.
DosError FullPath(std::string_view path, std::string& full);

// A directory search in progress; the caller keeps it between FindFirst and
// FindNext, as a program keeps its DTA.
struct FindState {
    DirectoryEntry entry;
    std::shared_ptr<void> search;
};
DosError FindFirst(std::string_view pattern, std::uint8_t attributeMask, FindState& state);
DosError FindNext(FindState& state);

DosError GetAttributes(std::string_view path, std::uint8_t& attributes);
DosError SetAttributes(std::string_view path, std::uint8_t attributes);
DosError Delete(std::string_view path);
DosError Rename(std::string_view from, std::string_view to);
DosError MakeDirectory(std::string_view path);
DosError RemoveDirectory(std::string_view path);

// Disk size and free space of a drive (0 = current drive, 1 = A, ...).
DosError GetDiskSpace(int driveNumber, DiskSpace& space);

// File handles are small positive numbers; 0 is never a valid handle.
using FileHandle = int;
DosError Create(std::string_view path, std::uint8_t attributes, FileHandle& handle);
DosError Open(std::string_view path, OpenMode mode, FileHandle& handle);
DosError Read(FileHandle handle, void* buffer, std::size_t count, std::size_t& done);
DosError Write(FileHandle handle, const void* buffer, std::size_t count, std::size_t& done);
DosError Seek(FileHandle handle, std::int64_t offset, SeekOrigin origin, std::uint32_t& position);
DosError Length(FileHandle handle, std::uint32_t& length);
DosError GetFileDateTime(FileHandle handle, DosDateTime& stamp);
DosError SetFileDateTime(FileHandle handle, DosDateTime stamp);
DosError Close(FileHandle handle);

// The PATH variable, as DOS programs see it: DOS paths separated by ';'.
std::string GetPathVariable();

// Today's date in local time.
struct CalendarDate {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
};
CalendarDate GetDate();

// The host path behind a DOS path on a host drive (for starting a program on
// it), or "" when the path is on a FAT drive or on no drive.
std::string HostPathOf(std::string_view path);

}  // namespace dos
