#pragma once
// The medium behind one FAT drive, looked at again at the start of every
// call. A missing medium answers error::DriveNotReady, one without a valid
// boot sector error::UnknownMedia. When the file's identity, the drive's
// change line or what the medium holds differs from what the drive knows,
// the medium counts as changed: it is mounted afresh and every open file and
// search made before goes stale.
//
// Sectors cached by one call are served to the next while the medium is
// known to be the same:
// - an image file, while its identity stays what it was when the caches were
//   last checked or what the drive's own writes made it where its times
//   carry parts of a second (MediumSource::IdentityShowsEveryChange,
//   MediumSource::IdentityFollowsWrites);
//   an image changed by someone else moments ago is read again at every call
//   until its times lie far enough back;
// - a floppy drive with a change line, while the line stays quiet; when it
//   fires, the floppy is compared as below (the whole check), and the same
//   floppy taken out and put back keeps its open files;
// - any other block device (a USB floppy, a loop device), which cannot tell,
//   while the medium's boot sector, read past the host's caches, is what it
//   was. A call that writes always reads it first. A call that only looks
//   reads it when the medium was read or written since the last check, or
//   when that check lies more than a moment back: nobody takes a floppy out
//   and puts another in faster, so a burst of calls served from the caches
//   costs no reads, and whatever a swapped floppy gave is checked before the
//   next call. After a pause (no call and no transfer for a moment), the
//   first call compares the start of the FAT too and reads the directory
//   sectors again, so that a floppy copied from the first one is told apart
//   before anything is read from or written to it. A writing call that finds the medium swapped
//   in the middle of a burst fails with error::InvalidDiskChange: what it
//   was to write was decided on the floppy taken out.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/dos/dos_types.h"
#include "platform/fat/block_device.h"
#include "platform/fat/boot_sector.h"
#include "platform/fat/fat_volume.h"
#include "platform/fat/medium_source.h"
#include "platform/fat/open_file.h"

namespace fat {

class MountedMedium {
public:
    explicit MountedMedium(std::unique_ptr<MediumSource> source);

    // What a call will do with the medium.
    enum class Access {
        Look,    // reads only
        Verify,  // reads only, after the user may have changed the floppy
        Change,  // may write
    };

    // Starts a call. On success Volume() may be used until FinishCall.
    dos::DosError BeginCall(Access access);
    // Ends a call and returns its result. After writes: hands them to the
    // medium and takes the new identity as ours; after a failed write drops
    // every cache and makes open files read their entries again.
    dos::DosError FinishCall(bool wrote, dos::DosError result);

    FatVolume& Volume() { return *volume_; }
    // Changes whenever the medium changes or goes away; never the same for
    // two media in one process.
    std::uint64_t Generation() const { return generation_; }

    // The shared state of a file already open at `place`, or nullptr.
    std::shared_ptr<OpenFile> OpenFileAt(const EntryPlace& place);
    void AddOpenFile(const std::shared_ptr<OpenFile>& file);

private:
    class WatchedDevice;

    void Forget();
    void MarkOpenFilesForReload();
    dos::DosError Reopen();
    dos::DosError Remount(bool changed);
    // Compares the medium behind `device` with what the drive knows, reading
    // past every cache: the boot sector, and for the whole check the start of the FAT;
    // sets `same`.
    dos::DosError CheckContents(BlockDevice& device, bool whole, bool& same);
    // Opens the medium again in place of the device in use and compares it,
    // as CheckContents does; afterwards the volume is mounted again.
    dos::DosError ReopenAndCompare(bool whole, bool& same);
    bool CheckedMoments() const;

    std::unique_ptr<MediumSource> source_;
    std::unique_ptr<BlockDevice> device_;  // a WatchedDevice over the source's device
    std::unique_ptr<FatVolume> volume_;
    bool known_ = false;
    MediumIdentity identity_;
    bool identityProvesMedium_ = false;  // identity_ would change with any change of the medium
    std::uint64_t transfers_ = 0;          // sector requests since the medium was last checked
    std::chrono::steady_clock::time_point checkedAt_;
    std::chrono::steady_clock::time_point lastCallAt_;
    std::chrono::steady_clock::time_point lastTransferAt_;
    std::array<std::uint8_t, BootSectorBytes> bootSector_{};
    std::vector<std::uint8_t> sectorBuffer_;
    std::uint64_t generation_;
    std::map<EntryPlace, std::weak_ptr<OpenFile>> openFiles_;
};

}  // namespace fat
