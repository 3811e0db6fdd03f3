#pragma once
// Update: re-reads the floppy of a catalogued disk and brings its file
// records, capacity and free space in line with what is on it. Records of
// files that are gone are deleted, changed files keep their record (and
// comment) with the new size, date and time and attributes, new files get a
// record with an empty comment. Every directory found empty is removed (two
// passes, so a directory emptied by the first goes in the second); the root
// stays, and so does an empty directory the disk holds a marker record for
// although no marker is on the floppy (recorded from an image that was not
// written), with its record. The volume label is not read again. A directory that cannot be read,
// or holds a damaged entry, hides what it holds: the records of files in it
// and below it stay as they are, and one warning names each such place with
// its DOS error. A floppy taken out or replaced during the update changes
// nothing ("The disk was taken out or changed while it was being read. Its
// record has not been updated."). A new record that cannot be written is
// shown once and the update records no more. The caller has checked the
// floppy (CheckDiskInDrive).

#include <string_view>

namespace disk {

class DiskNode;

// Updates `disk` from the floppy in the drive named by the first character
// of `driveText`. A files list that is empty is loaded first, so that the
// records already in the catalogue are compared and not recorded twice.
void UpdateDisk(DiskNode& disk, std::string_view driveText);

}  // namespace disk
