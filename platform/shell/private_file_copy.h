#pragma once
// A file of a FAT drive handed to a host program: the program cannot open
// the file inside the floppy image, so it gets a private copy in the user's
// cache folder (~/.cache/diskwright, only the user may enter it), and a
// changed copy is written back through the DOS layer, that is through our
// FAT driver, when the program has ended. A file of the same name kept in
// the cache folder from before stays; the copy then gets a folder of its
// own there. A file on a host drive is handed over as it is.
//
// The cache folder and the copy are reached through directory handles and
// never through a symbolic link: a cache folder that is a link, or not the
// user's own, is refused; a copy that the program (or anyone) replaced by a
// link, a directory, a FIFO or a device, or that grew beyond what the floppy
// holds, is never read (a FIFO would block, a device never end) and is left
// as it is.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/dos_types.h"

namespace shell {

class PrivateFileCopy {
public:
    // The copy of the file at the DOS path, or its own host path on a host
    // drive; nothing (with the DOS error) when it cannot be read or copied.
    // error::AccessDenied when the cache folder is not a folder of the user's own.
    static std::optional<PrivateFileCopy> Make(std::string_view dosPath, dos::DosError& error);
    // The host path of the cache folder.
    static std::string CacheFolderPath();

    PrivateFileCopy(PrivateFileCopy&& other) noexcept;
    PrivateFileCopy& operator=(PrivateFileCopy&&) = delete;
    // Removes the private copy.
    ~PrivateFileCopy();

    // What the program is given.
    const std::string& HostPath() const { return hostPath_; }
    bool IsPrivate() const { return private_; }

    // When the copy's bytes differ from the file's, writes them back to the
    // DOS path (the file keeps its attributes). error::None when nothing
    // had changed or the write succeeded. A read-only file, or changes that
    // do not fit the disk, are refused before a byte is overwritten; the
    // copy is then kept when this object goes. A copy that is no longer a
    // plain file of at most the floppy's size is refused (error::InvalidData)
    // and kept as it is; Unusable then says so.
    dos::DosError WriteBackIfChanged();
    // When the copy's bytes differ from the file's but the file may not take
    // them (another floppy is in the drive now), keeps the copy when this
    // object goes; true when it does (an unusable copy is kept too).
    bool KeepIfChanged();
    // Whether the copy was found to be something other than a plain file of
    // at most the floppy's size.
    bool Unusable() const { return unusable_; }

private:
    PrivateFileCopy() = default;
    dos::DosError WriteBack(const std::string& content);
    std::optional<std::string> ChangedContent();

    std::string dosPath_;
    std::string hostPath_;
    std::string name_;       // the copy's host name in its folder
    std::string ownFolder_;  // the name of the copy's own folder below the cache folder, or ""
    int cacheFolder_ = -1;   // handle of the cache folder
    int folder_ = -1;        // handle of the folder holding the copy
    std::string original_;
    std::size_t sizeLimit_ = 0;
    bool private_ = false;
    bool keep_ = false;
    bool unusable_ = false;
};

// Writes a copy kept from an earlier run (`hostPath`, below the cache
// folder) back to the file at `dosPath`, when the two differ; `written`
// says whether it did. The copy is read as above: error::InvalidData when it
// is no longer a plain file of at most the floppy's size, error::FileNotFound
// when it is gone, error::AccessDenied for a path outside the cache folder.
dos::DosError WriteBackKeptCopy(const std::string& hostPath, std::string_view dosPath, bool& written);

}  // namespace shell
