#pragma once
// DOS file services: the calls the program makes on drives, directories and
// files, by DOS path ("A:\GAMES\DOOM.EXE", "GAMES\*.*", "..\X.TXT").
//
// A path may carry a drive letter; without one it is on the current drive.
// A relative path is taken from that drive's current directory. Paths are
// upper-cased, "/" is accepted as "\", "." and ".." are resolved, and a full
// path longer than 79 characters is refused with error::PathNotFound. Names
// follow DOS: blanks at the end of a name or extension are dropped, longer
// names and extensions are cut to 8.3, and forbidden characters give
// error::PathNotFound (dos_path.h has the details).
// A drive letter with no drive gives error::InvalidDrive; a removable drive
// without a disk error::DriveNotReady.
// Every call returns a DOS error code (0 on success) and never throws.
//
// The drives come from DriveTable (drive_table.h). The current drive and
// directories start from the host's current directory at the first call.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos_types.h"

namespace dos {

inline constexpr std::size_t MaxPathLength = 79;
// The longest full path ("C:\...") of a directory that can be made current
// or created, as the DOS current-directory field allows.
inline constexpr std::size_t MaxDirectoryLength = 66;

// Drive letters are 'A'..'Z'; drive numbers in calls that take one are 0 = A.
DriveType GetDriveType(char driveLetter);
char GetCurrentDrive();
// error::InvalidDrive when there is no such drive; the drive is not read.
DosError SetCurrentDrive(char driveLetter);
// The current directory of a drive without drive or leading backslash
// ("" for the root, "DISKWRT\DATA"), as DOS returns it. A letter of 0 means
// the current drive.
DosError GetCurrentDirectory(char driveLetter, std::string& directory);
// Makes a directory the current one of its drive (not the current drive).
// error::PathNotFound when it does not exist or its full path is longer than
// MaxDirectoryLength.
DosError ChangeDirectory(std::string_view path);

// The full DOS path ("C:\DISKWRT\DW.INI") of `path`, or error::PathNotFound.
// The drive is not read.
DosError FullPath(std::string_view path, std::string& full);

// A directory search in progress; the caller keeps it between FindFirst and
// FindNext, as a program keeps its DTA.
struct FindState {
    DirectoryEntry entry;
    std::shared_ptr<void> search;
};
// Fills state.entry with the first match; error::NoMoreFiles when nothing
// matches, error::PathNotFound when the directory does not exist. Wildcards
// and masks follow DOS: normal files always, hidden, system and directories
// only when their bits are in the mask, the volume label when its bit is in
// the mask and the label alone when the mask is exactly attribute::VolumeLabel.
// In a subdirectory "." and ".." come first.
DosError FindFirst(std::string_view pattern, std::uint8_t attributeMask, FindState& state);
// The next match; error::NoMoreFiles at the end (and after it). A damaged
// entry gives error::GeneralFailure and the next call goes on after it; any
// other error ends the search.
DosError FindNext(FindState& state);

DosError GetAttributes(std::string_view path, std::uint8_t& attributes);
// Only attribute::Settable bits; error::AccessDenied for others.
DosError SetAttributes(std::string_view path, std::uint8_t attributes);
// error::AccessDenied for a read-only file or a directory.
DosError Delete(std::string_view path);
// Within one drive (else error::NotSameDevice); error::AccessDenied when the
// new name exists.
DosError Rename(std::string_view from, std::string_view to);
// error::AccessDenied when the name exists; error::PathNotFound when the
// full path is longer than MaxDirectoryLength.
DosError MakeDirectory(std::string_view path);
// Only an empty directory; error::RemoveCurrentDirectory for the current
// directory of its drive, error::AccessDenied for the root or a directory
// that is not empty.
DosError RemoveDirectory(std::string_view path);

// Disk size and free space of a drive (0 = current drive, 1 = A, ...).
DosError GetDiskSpace(int driveNumber, DiskSpace& space);
// The media-change check of a removable drive: a number that stays the same
// while one medium stays in the drive and differs once it was taken out,
// replaced or changed by another program (0 on a fixed drive; the program's
// own writes keep it). error::DriveNotReady without a medium.
DosError GetMediumIdentity(char driveLetter, std::uint64_t& identity);
// Looks at the medium in a drive past every cache, as after a prompt to put
// a floppy in: a floppy swapped in a drive that cannot report it is seen
// (it then gets a new identity). error::DriveNotReady without a medium.
DosError VerifyMedium(char driveLetter);

// File handles are small positive numbers; 0 is never a valid handle.
using FileHandle = int;
inline constexpr FileHandle FirstFileHandle = 5;
inline constexpr std::size_t MaxOpenFiles = 250;
// Creates or truncates a file, open for reading and writing; it gets
// `attributes` (and the archive bit) when it is closed.
// error::TooManyOpenFiles when MaxOpenFiles files are open.
DosError Create(std::string_view path, std::uint8_t attributes, FileHandle& handle);
// error::AccessDenied for writing to a read-only file and for a directory.
DosError Open(std::string_view path, OpenMode mode, FileHandle& handle);
// Reading a file opened for writing only, or writing one opened for reading
// only, gives error::AccessDenied.
DosError Read(FileHandle handle, void* buffer, std::size_t count, std::size_t& done);
// A count of 0 truncates the file at its position. A full disk writes what
// fits and gives error::DiskFull.
DosError Write(FileHandle handle, const void* buffer, std::size_t count, std::size_t& done);
// Copies the rest of `source` (from its position to its end) onto
// `destination` at its position, as Read and Write of every byte would, and
// as fast as the host copies a file. error::InvalidFunction, with nothing
// copied, when the two cannot copy between themselves (files on different
// kinds of drive): Read and Write then do it. A full disk gives
// error::DiskFull with `done` what was copied.
DosError CopyRest(FileHandle source, FileHandle destination, std::uint64_t& done);
// A position before the start or beyond 4 GiB - 1 gives error::InvalidFunction.
DosError Seek(FileHandle handle, std::int64_t offset, SeekOrigin origin, std::uint32_t& position);
DosError Length(FileHandle handle, std::uint32_t& length);
DosError GetFileDateTime(FileHandle handle, DosDateTime& stamp);
// Takes effect when the file is closed.
DosError SetFileDateTime(FileHandle handle, DosDateTime stamp);
DosError Close(FileHandle handle);
// Puts the file's written bytes on the medium (DOS's commit file): after it a
// power cut leaves them there.
DosError Commit(FileHandle handle);
// Puts the directory's entries on the medium: a file created, renamed or
// deleted in it stays so after a power cut. Nothing to do on a drive that
// writes its directories at once.
DosError CommitDirectory(std::string_view path);

// The PATH variable, as DOS programs see it: DOS paths separated by ';'.
// Each directory of the host's PATH appears under the fixed drive that shows
// it; directories that no drive shows are left out.
std::string GetPathVariable();

// Today's date in local time.
struct CalendarDate {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t dayOfWeek = 0;  // 0 = Sunday
};
CalendarDate GetDate();

// The host path behind a DOS path on a host drive (for starting a program on
// it), or "" when the path is on a FAT drive or on no drive. For a name that
// does not exist yet, the host path it would be created under.
std::string HostPathOf(std::string_view path);

// Closes every open file, ends the memory of current drive and directories
// and lets the next call start again from the host's current directory (for
// tests, and after the drive table was pointed elsewhere).
void ResetProcessState();

}  // namespace dos
