#pragma once
// The LZ copy service: copies one open file into another, expanding a source
// compressed in the SZDD format ("SZDD" files, as made by COMPRESS and
// mscompress) on the way and copying any other source as it is. Files are
// opened by DOS path through the DOS layer, so a copy works between any two
// drives, floppy or hard disk.
//
// A job runs LZStart, then LZOpenFile / LZCopy (or CopyLZFile) / LZClose for
// each file, then LZDone. LZCopy also works without LZStart.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/dos_types.h"

namespace lz {

// Handles of the service are the DOS file handles of the files it opened;
// any open DOS file handle may be passed to LZCopy.
using LzHandle = int;

// Results below zero. The values are those programs of the era test for.
namespace error {
// The source handle is no open file (LZCopy), or a file could not be opened for reading (LZOpenFile).
inline constexpr int BadInHandle = -1;
// The destination handle is no open file (LZCopy), or a file could not be created or opened for writing.
inline constexpr int BadOutHandle = -2;
// The source could not be read, or its compressed data are damaged or cut short.
inline constexpr int Read = -3;
// The destination could not be written: disk full, write-protected, opened for reading only.
inline constexpr int Write = -4;
// No memory for the copy buffers.
inline constexpr int GlobalAlloc = -5;
// The copy buffers could not be reached (kept for its value; not returned here).
inline constexpr int GlobalLock = -6;
// An argument is out of range: an empty path, an open style the call does not take.
inline constexpr int BadValue = -7;
// The source is compressed with a method the service does not know.
inline constexpr int UnknownAlgorithm = -8;
}  // namespace error

// Prepares a job: takes the copy buffer. Returns 1, or error::GlobalAlloc.
int LZStart();

// Ends a job and gives its buffer back. Open files stay open.
void LZDone();

enum class OpenStyle {
    Read,       // open an existing file for reading
    Write,      // open an existing file for writing
    ReadWrite,  // open an existing file for both
    Create,     // create the file, or empty an existing one, for writing
    Delete,     // delete the file
};

// Opens (or deletes) the file at a DOS path. Returns the handle, or for
// OpenStyle::Delete 0, on success; on failure error::BadInHandle (Read,
// ReadWrite, Delete) or error::BadOutHandle (Write, Create), with the DOS
// error in `dosError`.
LzHandle LZOpenFile(std::string_view path, OpenStyle style, dos::DosError& dosError);
LzHandle LZOpenFile(std::string_view path, OpenStyle style);

// Copies the source, from its current position to its end, into the
// destination at its current position, expanding SZDD data. The destination
// gets the source's date and time. Returns the number of bytes written, or an
// error code. What was written before a failure stays written.
std::int32_t LZCopy(LzHandle source, LzHandle destination);

// The same copy, meant for the files of a job between LZStart and LZDone.
std::int32_t CopyLZFile(LzHandle source, LzHandle destination);

// Closes a file opened by LZOpenFile.
void LZClose(LzHandle handle);

// For tests: lets every allocation of the service fail once it would take
// more than `bytes` in all (SIZE_MAX lifts the limit).
void LZLimitMemory(std::size_t bytes);

}  // namespace lz
