#pragma once
// The medium behind one FAT drive, looked at again at the start of every
// call. A missing medium answers error::DriveNotReady, one without a valid
// boot sector error::UnknownMedia. When the file's identity or the boot
// sector differs from the last call, the medium counts as changed: it is
// mounted afresh and every open file and search made before goes stale.
// Sectors cached by one call are served to the next only while the medium
// is provably the same (MediumSource::IdentityShowsEveryChange, from the
// moment the caches were last checked); otherwise every call drops them and
// reads the boot sector again.

#include <array>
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

    // Starts a call. On success Volume() may be used until FinishCall.
    dos::DosError BeginCall();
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
    void Forget();
    void MarkOpenFilesForReload();

    std::unique_ptr<MediumSource> source_;
    std::unique_ptr<BlockDevice> device_;
    std::unique_ptr<FatVolume> volume_;
    bool known_ = false;
    MediumIdentity identity_;
    bool identityProvesMedium_ = false;  // identity_ would change with any change of the medium
    std::array<std::uint8_t, BootSectorBytes> bootSector_{};
    std::vector<std::uint8_t> sectorBuffer_;
    std::uint64_t generation_;
    std::map<EntryPlace, std::weak_ptr<OpenFile>> openFiles_;
};

}  // namespace fat
