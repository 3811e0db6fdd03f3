#pragma once
// Folders of a host drive where a job works (the single-drive work
// directory, the source folder of a hard-disk move) and where the host
// drives follow no symbolic link while the job runs: neither the folder's
// own entry in its parent nor anything below it may be a link, and the
// folder must stay the one it was. A folder swapped for a link (or for
// another folder) while a job waits, or a link the folder holds, is then
// refused as a missing path at the job's next step, never followed: the job
// cannot copy from, write into or delete in a folder outside its own. Links
// on the way to the folder are followed as they were when the zone began.

#include <string>
#include <string_view>

#include <sys/types.h>

namespace dos {

class NoLinksBelow {
public:
    // The folder named by `dosDirectory` as it is now; nothing happens when
    // it is not a folder of a host drive or is itself reached through a link.
    explicit NoLinksBelow(std::string_view dosDirectory);
    ~NoLinksBelow();
    NoLinksBelow(const NoLinksBelow&) = delete;
    NoLinksBelow& operator=(const NoLinksBelow&) = delete;

    // Whether the folder was one (a real folder of a host drive) when the zone began.
    bool Active() const { return zone_ != 0; }

private:
    int zone_ = 0;  // 0: none
};

// Whether the host folder of this identity is such a folder (everything
// below it refuses links).
bool IsNoLinkZone(dev_t device, ino_t inode);

// Whether the entry `hostName` of the host folder of this identity is such
// a folder's own entry: it must be no link, and be the folder it was
// (`device`, `inode` of what is there now).
bool IsNoLinkZoneEntry(dev_t parentDevice, ino_t parentInode, const std::string& hostName);
bool IsZoneFolderItself(dev_t parentDevice, ino_t parentInode, const std::string& hostName, dev_t device,
                        ino_t inode);

}  // namespace dos
