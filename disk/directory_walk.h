#pragma once
// The walk over a floppy's directory tree that the scan of a new disk and
// the update of a catalogued one share.
//
// While the queue is not empty its first (smallest) path is made the current
// directory of its drive and searched for every kind of entry; each
// subdirectory whose name does not begin with a period is queued, every
// other entry that is not a volume label is a file. A directory that held
// no subdirectory and no file is reported empty once its search has ended.
// Subdirectories are therefore visited in case-insensitive order of their
// full paths; the files of one directory come in the order the file system
// gives them. A directory that cannot be made current, or whose search ends
// in an error, is reported unreadable (and never empty); the walk goes on.
// A damaged entry is reported the same way (its directory is not wholly
// known and never empty), and the search goes on after it.

#include <string>

#include "disk/directory_queue.h"
#include "platform/dos/dos_types.h"

namespace disk {

class WalkVisitor {
public:
    virtual ~WalkVisitor() = default;
    // The directory `directory` is about to be read. False ends the whole
    // walk as cancelled.
    virtual bool EnterDirectory(const std::string& directory);
    // The volume-label entry of the root.
    virtual void VolumeLabel(const dos::DirectoryEntry& entry);
    // A subdirectory (its full path, cut to PathItem::MaxLength characters),
    // about to be queued.
    virtual void Subdirectory(const std::string& path);
    // A file of the directory `directory`. False ends the whole walk as cancelled.
    virtual bool File(const std::string& directory, const dos::DirectoryEntry& entry) = 0;
    // The directory `directory`, still current, held nothing.
    virtual void EmptyDirectory(const std::string& directory) = 0;
    // The directory `directory` could not be read, or not wholly (one of its
    // entries is damaged): what it holds is not known. `error` is the DOS error.
    virtual void UnreadableDirectory(const std::string& directory, dos::DosError error);
};

enum class WalkOutcome { Completed, Cancelled };

// Walks until the queue is empty or the visitor cancels.
WalkOutcome WalkDirectories(DirectoryQueue& queue, WalkVisitor& visitor);

// "A:\" and "X" -> "A:\X"; "A:\SUB" and "X" -> "A:\SUB\X".
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace disk
