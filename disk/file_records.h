#pragma once
// The file records of a disk (store::FileRecord, one file of a floppy in
// DWFILES.DAT): making them, writing them, deleting them.
//
// The directory is kept in the stored form: a blank in place of the drive
// letter, a colon and the path from the root (" :\" for the root); the
// letter is put back from the drive in use whenever the file is touched.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_types.h"
#include "store/file_record.h"
#include "store/record_codes.h"

namespace disk {

class DiskNode;

// What a new file record is made of, as a scan or an update finds it.
struct FoundFile {
    std::string directory;  // with its drive letter ("A:\LETTERS") or in the stored form
    std::string name;       // 8.3
    std::string comment;
    std::uint32_t size = 0;
    std::uint32_t dateTime = 0;  // DOS date in the high word, time in the low word
    std::uint8_t attributes = 0;
};

// A file as the directory search of `directory` returned it: its name,
// size, date and time (packed) and attributes; no comment.
FoundFile FoundFileOf(const std::string& directory, const dos::DirectoryEntry& entry);

// " :\LETTERS" for "A:\LETTERS": a blank, a colon and the directory from its
// third character on, at most 67 characters in all.
std::string StoredDirectory(std::string_view directory);
// "A:\LETTERS" for " :\LETTERS" on drive A; "" for a text that does not
// begin with the blank, colon and backslash of the stored form.
std::string DirectoryOnDrive(std::string_view storedDirectory, char driveLetter);
// "A:\LETTERS\NOTE.TXT": the directory on the drive, a backslash unless it
// is the root, and the name; "" when the directory is not in the stored form.
std::string FilePathOnDrive(const store::FileRecord& record, char driveLetter);

// A record for `file` in memory only (status active, position 0): the
// disk's three ancestor identifiers and its own, the stored directory, the
// name (at most 12 characters), size, date and time and attributes; the
// comment only when it has at least two characters. Nothing is written.
store::FileRecord MakeFileRecord(const FoundFile& file, const DiskNode& disk);

// Makes the record as above and writes it to DWFILES.DAT at once: at the
// place of a deleted record handed out by AllocFilePosition, else at the end
// of the file. A write the stream refuses shows, after a beep, "Unable to
// write to DWFile.Dat." (caption "Error", exclamation icon); the record is
// returned all the same, as it would have been written.
store::FileRecord CreateFileRecord(const FoundFile& file, const DiskNode& disk);
// The same without a message: nothing when the write failed.
std::optional<store::FileRecord> WriteNewFileRecord(const FoundFile& file, const DiskNode& disk);

// Rewrites a record at its position and flushes; the stream's error state is
// cleared afterwards. False when the write failed (nothing is shown).
bool RewriteFileRecord(const store::FileRecord& record);

// Deletes a record from the catalogue: its position goes back to
// DWFPOS.DAT, it is marked deleted and rewritten in place.
void DeleteFileRecord(store::FileRecord& record);
// Deletes every record of `records` the same way, their positions going
// back to DWFPOS.DAT in one opening of it (a failure there is shown once).
// False when a record could not be rewritten and stays active on file.
bool DeleteFileRecords(std::vector<store::FileRecord>& records);

// Whether a name and directory identify the same file (exact comparison).
bool IsSameFile(const store::FileRecord& a, const store::FileRecord& b);

}  // namespace disk
