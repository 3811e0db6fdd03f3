#pragma once
// Update: re-reads the floppy of a catalogued disk and brings its file
// records, capacity and free space in line with what is on it. Records of
// files that are gone are deleted, changed files keep their record (and
// comment) with the new size, date and time and attributes, new files get a
// record with an empty comment. Every directory found empty is removed (two
// passes, so a directory emptied by the first goes in the second); the root
// stays. The volume label is not read again. A directory that cannot be read
// (a damaged floppy, or one taken out during the walk) hides what it holds:
// the records of files in it and below it stay as they are. The caller has
// checked the floppy (CheckDiskInDrive).

#include <string_view>

namespace disk {

class DiskNode;

// Updates `disk` from the floppy in the drive named by the first character
// of `driveText`. A files list that is empty is loaded first, so that the
// records already in the catalogue are compared and not recorded twice.
void UpdateDisk(DiskNode& disk, std::string_view driveText);

}  // namespace disk
