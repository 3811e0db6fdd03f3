#include "platform/fat/mounted_medium.h"

#include <algorithm>
#include <cstring>

#include "platform/fat/fat_errors.h"

namespace fat {
namespace {

// How long a check of a device that cannot report a change vouches for the
// medium while nothing is read or written: less than anyone takes to take a
// floppy out and put another in.
constexpr auto CheckVouchesFor = std::chrono::milliseconds(200);
// The most FAT sectors a writing call compares with what the drive keeps.
constexpr std::uint32_t ComparedFatSectors = 16;

// Generations are unique in the process, so that two drives' media, or the
// media of two backends one after the other behind one letter, never share one.
std::uint64_t NewGeneration()
{
    static std::uint64_t last = 0;
    return ++last;
}

dos::DosError MediumError(DeviceStatus status)
{
    return status == DeviceStatus::NotReady ? dos::error::DriveNotReady : ReadError(status);
}

}  // namespace

// The source's device, noting the requests that reach the medium and when
// the last one ended.
class MountedMedium::WatchedDevice : public BlockDevice {
public:
    WatchedDevice(std::unique_ptr<BlockDevice> inner, MountedMedium& medium) : inner_(std::move(inner)), medium_(medium)
    {
    }

    DeviceStatus Read(std::uint64_t firstSector, std::uint32_t count, std::uint8_t* buffer) override
    {
        DeviceStatus status = inner_->Read(firstSector, count, buffer);
        Note();
        return status;
    }
    DeviceStatus Write(std::uint64_t firstSector, std::uint32_t count, const std::uint8_t* buffer) override
    {
        DeviceStatus status = inner_->Write(firstSector, count, buffer);
        Note();
        return status;
    }
    std::uint32_t SectorSize() const override { return inner_->SectorSize(); }
    DeviceStatus SetSectorSize(std::uint32_t bytes) override { return inner_->SetSectorSize(bytes); }
    std::uint64_t SectorCount() const override { return inner_->SectorCount(); }
    bool IsWriteProtected() const override { return inner_->IsWriteProtected(); }
    DeviceStatus Sync() override { return inner_->Sync(); }
    MediumChange PollMediumChange() override { return inner_->PollMediumChange(); }
    void DropHostCache() override { inner_->DropHostCache(); }

private:
    void Note()
    {
        ++medium_.transfers_;
        medium_.lastTransferAt_ = std::chrono::steady_clock::now();
    }

    std::unique_ptr<BlockDevice> inner_;
    MountedMedium& medium_;
};

MountedMedium::MountedMedium(std::unique_ptr<MediumSource> source)
    : source_(std::move(source)), generation_(NewGeneration())
{
}

void MountedMedium::Forget()
{
    identityProvesMedium_ = false;
    volume_.reset();
    device_.reset();
    known_ = false;
    openFiles_.clear();
    generation_ = NewGeneration();
}

dos::DosError MountedMedium::Reopen()
{
    volume_.reset();
    if (device_)
        device_->DropHostCache();
    device_.reset();
    std::unique_ptr<BlockDevice> opened;
    if (DeviceStatus status = source_->Open(opened); status != DeviceStatus::Ok) {
        Forget();
        return MediumError(status);
    }
    device_ = std::make_unique<WatchedDevice>(std::move(opened), *this);
    return dos::error::None;
}

bool MountedMedium::CheckedMoments() const
{
    return std::chrono::steady_clock::now() - checkedAt_ < CheckVouchesFor;
}

dos::DosError MountedMedium::Remount(bool changed)
{
    // The first 512 bytes of sector 0, read in the sector size in force.
    sectorBuffer_.assign(device_->SectorSize(), 0);
    std::array<std::uint8_t, BootSectorBytes> boot{};
    DeviceStatus status = device_->Read(0, 1, sectorBuffer_.data());
    if (status == DeviceStatus::Ok)
        std::copy(sectorBuffer_.begin(), sectorBuffer_.begin() + BootSectorBytes, boot.begin());
    else if (status != DeviceStatus::BadParameter) {
        Forget();
        return MediumError(status);
    }
    changed = changed || boot != bootSector_;
    bootSector_ = boot;
    known_ = true;
    if (changed) {
        generation_ = NewGeneration();
        openFiles_.clear();
    }
    dos::DosError result = dos::error::None;
    if (changed || !volume_)
        result = FatVolume::Mount(*device_, volume_);
    else
        volume_->DropCaches();
    // What the mount read is of the medium just looked at.
    transfers_ = 0;
    checkedAt_ = std::chrono::steady_clock::now();
    return result;
}

dos::DosError MountedMedium::CheckContents(BlockDevice& device, bool whole, bool& same)
{
    const VolumeGeometry& g = volume_->Geometry();
    const std::uint32_t sectorBytes = device.SectorSize();
    // The whole check compares the start of the FAT too (as far as the drive
    // keeps it), read with the boot sector in one request: two floppies
    // copied from one another share a boot sector, but seldom their FATs.
    std::uint32_t fatSectors = 0;
    if (whole && g.firstFatSector <= ComparedFatSectors)
        fatSectors = volume_->Fat().LoadedSectorsBefore(std::min(g.parameters.sectorsPerFat, ComparedFatSectors));
    const std::uint32_t count = (fatSectors > 0 ? g.firstFatSector : 0) + std::max<std::uint32_t>(fatSectors, 1);
    sectorBuffer_.assign(std::size_t(count) * sectorBytes, 0);
    DeviceStatus status = device.Read(0, count, sectorBuffer_.data());
    if (status != DeviceStatus::Ok)
        return MediumError(status);
    same = std::memcmp(sectorBuffer_.data(), bootSector_.data(), BootSectorBytes) == 0 &&
           volume_->Fat().MatchesMedium(fatSectors, sectorBuffer_.data() + std::size_t(g.firstFatSector) * sectorBytes);
    transfers_ = 0;
    checkedAt_ = std::chrono::steady_clock::now();
    // Directory sectors are few: after the whole check they are read again
    // rather than trusted on the boot sector's and the FAT's word.
    if (same && whole)
        volume_->DirectorySectors().Drop();
    return dos::error::None;
}

dos::DosError MountedMedium::ReopenAndCompare(bool whole, bool& same)
{
    std::unique_ptr<BlockDevice> opened;
    if (DeviceStatus status = source_->Open(opened); status != DeviceStatus::Ok) {
        Forget();
        return MediumError(status);
    }
    auto fresh = std::make_unique<WatchedDevice>(std::move(opened), *this);
    if (fresh->SetSectorSize(device_->SectorSize()) != DeviceStatus::Ok ||
        CheckContents(*fresh, whole, same) != dos::error::None)
        same = false;
    volume_.reset();
    device_->DropHostCache();
    device_ = std::move(fresh);
    return dos::error::None;
}

dos::DosError MountedMedium::BeginCall(Access access)
{
    // After a pause (no call and no transfer for a moment) the user may have
    // swapped floppies; within a burst of calls nobody can.
    const auto callAt = std::chrono::steady_clock::now();
    const bool pause = callAt - std::max(lastCallAt_, lastTransferAt_) >= CheckVouchesFor;
    lastCallAt_ = callAt;
    // A write that finds another floppy in the middle of a burst was decided
    // on the old one: it is refused, and the new floppy is mounted for the
    // calls that follow.
    const auto swapped = [&]() -> dos::DosError {
        if (dos::DosError e = Reopen())
            return e;
        dos::DosError e = Remount(true);
        if (e == dos::error::None && access == Access::Change && !pause)
            return dos::error::InvalidDiskChange;
        return e;
    };
    MediumIdentity now;
    if (DeviceStatus status = source_->Probe(now); status != DeviceStatus::Ok) {
        Forget();
        return MediumError(status);
    }
    if (!known_ || !device_ || now != identity_) {
        identity_ = now;
        identityProvesMedium_ = source_->IdentityShowsEveryChange(now);
        if (dos::DosError e = Reopen())
            return e;
        return Remount(true);
    }
    const bool clean = volume_ && !volume_->HasUnwrittenChanges();
    switch (device_->PollMediumChange()) {
    case MediumChange::Changed: {
        // The line also fires when the same floppy was taken out and put back:
        // it keeps its open files. The floppy is read through a new
        // descriptor, since the old one may refuse it until the drive is
        // opened again.
        if (!clean)
            return swapped();
        bool same = false;
        if (dos::DosError e = ReopenAndCompare(true, same))
            return e;
        return same ? Remount(false) : swapped();
    }
    case MediumChange::Same:
        if (clean)
            return dos::error::None;
        return Remount(false);
    case MediumChange::Unknown: break;
    }
    if (source_->IdentityFollowsWrites()) {
        // An image file: its identity shows every change once it has settled.
        if (clean && identityProvesMedium_)
            return dos::error::None;
        identityProvesMedium_ = source_->IdentityShowsEveryChange(now);
        return Remount(false);
    }
    if (!clean)
        return Remount(false);
    if (access == Access::Look && transfers_ == 0 && CheckedMoments())
        return dos::error::None;
    // The first call after a pause, whatever it does, makes the whole check:
    // a look that took a floppy copied from the old one for the old one would
    // serve the old directories and leave the writes after it unchecked. The
    // calls of a burst read the boot sector alone.
    bool same = false;
    if (dos::DosError e = CheckContents(*device_, pause, same)) {
        Forget();
        return e;
    }
    if (!same)
        return swapped();
    return dos::error::None;
}

dos::DosError MountedMedium::FinishCall(bool wrote, dos::DosError result)
{
    if (!wrote || !volume_)
        return result;
    if (result == dos::error::None || result == dos::error::DiskFull) {
        if (dos::DosError e = volume_->Sync(); e != dos::error::None && result == dos::error::None)
            result = e;
    }
    if (result != dos::error::None) {
        volume_->DropCaches();
        MarkOpenFilesForReload();
    }
    // Our own writes changed the file's times; they are no medium change, and
    // the caches hold what we wrote. Times in whole seconds would stay the
    // same through another writer's change within this second.
    MediumIdentity now;
    if (source_->Probe(now) == DeviceStatus::Ok) {
        identity_ = now;
        identityProvesMedium_ = (source_->IdentityFollowsWrites() && now.TimesFinerThanSeconds()) ||
                                source_->IdentityShowsEveryChange(now);
    } else {
        identityProvesMedium_ = false;
    }
    return result;
}

std::shared_ptr<OpenFile> MountedMedium::OpenFileAt(const EntryPlace& place)
{
    auto it = openFiles_.find(place);
    if (it == openFiles_.end())
        return nullptr;
    std::shared_ptr<OpenFile> file = it->second.lock();
    if (!file)
        openFiles_.erase(it);
    return file;
}

void MountedMedium::AddOpenFile(const std::shared_ptr<OpenFile>& file)
{
    for (auto it = openFiles_.begin(); it != openFiles_.end();) {
        if (it->second.expired())
            it = openFiles_.erase(it);
        else
            ++it;
    }
    openFiles_[file->place] = file;
}

void MountedMedium::MarkOpenFilesForReload()
{
    for (auto& [place, weak] : openFiles_) {
        if (std::shared_ptr<OpenFile> file = weak.lock())
            file->reloadNeeded = true;
    }
}

}  // namespace fat
