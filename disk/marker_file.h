#pragma once
// The marker file DWMARK.DAT: an empty file that a scan writes into every
// directory it finds empty, because the catalogue knows a directory only
// through the files recorded in it.

#include <optional>
#include <string>

#include "disk/file_records.h"
#include "platform/dos/dos_types.h"

namespace disk {

// The name as the program writes it, searches for it and records it: the
// twelve characters "DWMARK.DAT  " (the file system drops the two blanks).
inline constexpr const char* MarkerFileName = "DWMARK.DAT  ";

// The record an empty directory gets: the marker's name and comment, and
// the size, date, time and attributes of `entry`, the marker's own entry.
FoundFile MarkerRecord(const std::string& directory, const dos::DirectoryEntry& entry);

// The same record for an empty directory of a floppy that must not be
// written (an archived image): no marker is made, the record stands for it
// as a marker just created would (size 0, the archive attribute) with the
// date and time of the directory's own entry (none for the root). Update
// keeps such a record while its directory is still there and empty.
FoundFile UnwrittenMarkerRecord(const std::string& directory);

// Whether a record is a marker's (its name is MarkerFileName, blanks aside).
bool IsMarkerRecord(const store::FileRecord& record);

// Creates the empty marker file in `directory` ("A:\SUB") and returns its
// directory entry; nothing when it could not be made or found, with the DOS
// error in `error` when one is given.
std::optional<dos::DirectoryEntry> CreateMarkerFile(const std::string& directory, dos::DosError* error = nullptr);

}  // namespace disk
