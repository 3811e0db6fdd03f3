#pragma once
// The seam between the DOS file services and what stands behind one drive
// letter: a host directory or a FAT medium (image file or block device).
//
// Paths given to a backend are absolute within the drive, already normalised
// by the DOS layer: upper case, backslash-separated, starting with a
// backslash, no "." or ".." components, no drive letter ("\" is the root,
// "\GAMES\DOOM.EXE" a file). Every call returns a DOS error code; none throws.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/dos_types.h"

namespace dos {

// An open file of a backend. The DOS layer owns it behind a file handle.
class BackendFile {
public:
    virtual ~BackendFile() = default;
    // Reads up to `count` bytes at the file position; `done` < count at the end.
    virtual DosError Read(void* buffer, std::size_t count, std::size_t& done) = 0;
    // Writes at the file position, growing the file; a full disk writes what fits,
    // sets `done` and returns error::DiskFull. A count of 0 truncates the file
    // at the position, as DOS does.
    virtual DosError Write(const void* buffer, std::size_t count, std::size_t& done) = 0;
    virtual DosError Seek(std::int64_t offset, SeekOrigin origin, std::uint32_t& position) = 0;
    virtual DosError Length(std::uint32_t& length) = 0;
    virtual DosError GetDateTime(DosDateTime& stamp) = 0;
    // Takes effect at Close, as DOS does.
    virtual DosError SetDateTime(DosDateTime stamp) = 0;
    // Writes everything out (directory entry included); the file stays usable.
    virtual DosError Close() = 0;
    // Puts what was written on the medium itself, so that it outlives a
    // power cut (DOS's commit file). A backend whose writes reach the medium
    // at once has nothing to do.
    virtual DosError Commit() { return error::None; }
    // Copies from this file's position to its end onto `destination` at its
    // position, both positions moving past what was copied (`done` bytes),
    // without the bytes passing through the caller. error::InvalidFunction,
    // with nothing copied, when the two files cannot copy between themselves
    // (files of different backends): the caller then reads and writes.
    virtual DosError CopyRestTo(BackendFile& destination, std::uint64_t& done)
    {
        (void)destination;
        done = 0;
        return error::InvalidFunction;
    }
};

// The state of one directory search, owned by the caller's FindState.
class BackendSearch {
public:
    virtual ~BackendSearch() = default;
    // Fills `entry` with the next match; error::NoMoreFiles at the end.
    virtual DosError Next(DirectoryEntry& entry) = 0;
};

class DriveBackend {
public:
    virtual ~DriveBackend() = default;

    virtual DriveType Type() const = 0;

    // Starts a search of the directory part of `pattern` ("\DIR\*.*") for
    // names matching its last component, with DOS attribute-mask rules:
    // normal files always, hidden/system/directories only when asked, the
    // volume label alone when the mask is exactly attribute::VolumeLabel.
    // The first match comes from the returned search's first Next.
    virtual DosError FindFirst(std::string_view pattern, std::uint8_t attributeMask,
                               std::unique_ptr<BackendSearch>& search) = 0;

    virtual DosError Open(std::string_view path, OpenMode mode, std::unique_ptr<BackendFile>& file) = 0;
    // Creates or truncates a file with the given attributes, open read/write.
    virtual DosError Create(std::string_view path, std::uint8_t attributes,
                            std::unique_ptr<BackendFile>& file) = 0;
    virtual DosError Delete(std::string_view path) = 0;
    // Renames or moves within the drive; fails with error::AccessDenied when the new name exists.
    virtual DosError Rename(std::string_view from, std::string_view to) = 0;
    virtual DosError GetAttributes(std::string_view path, std::uint8_t& attributes) = 0;
    virtual DosError SetAttributes(std::string_view path, std::uint8_t attributes) = 0;
    virtual DosError MakeDirectory(std::string_view path) = 0;
    // Only an empty directory; never the root.
    virtual DosError RemoveDirectory(std::string_view path) = 0;
    // error::None when `path` names an existing directory (the root included).
    virtual DosError CheckDirectory(std::string_view path) = 0;
    virtual DosError GetDiskSpace(DiskSpace& space) = 0;
    // A number that stays while one medium stays in the drive and changes
    // when it is taken out, replaced or changed from outside; a fixed drive
    // always answers 0.
    virtual DosError GetMediumIdentity(std::uint64_t& identity)
    {
        identity = 0;
        return error::None;
    }
    // Looks at the medium itself, past every cache, as after the user was
    // asked to put a floppy in: a change is seen even where the drive cannot
    // report one. A fixed drive has nothing to check.
    virtual DosError VerifyMedium() { return error::None; }

    // The host path behind a DOS path on a host drive, for starting programs;
    // empty on a FAT drive (the file must be copied out first).
    virtual std::string HostPath(std::string_view path) = 0;
};

}  // namespace dos
