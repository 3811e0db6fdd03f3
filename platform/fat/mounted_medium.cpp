#include "platform/fat/mounted_medium.h"

#include <algorithm>

#include "platform/fat/fat_errors.h"

namespace fat {
namespace {

// Generations are unique in the process, so that two drives' media, or the
// media of two backends one after the other behind one letter, never share one.
std::uint64_t NewGeneration()
{
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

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

dos::DosError MountedMedium::BeginCall()
{
    MediumIdentity now;
    if (DeviceStatus status = source_->Probe(now); status != DeviceStatus::Ok) {
        Forget();
        return status == DeviceStatus::NotReady ? dos::error::DriveNotReady : ReadError(status);
    }
    if (known_ && device_ && volume_ && identityProvesMedium_ && now == identity_ && !volume_->HasUnwrittenChanges())
        return dos::error::None;
    bool changed = !known_ || !device_ || now != identity_;
    if (changed) {
        volume_.reset();
        device_.reset();
        if (DeviceStatus status = source_->Open(device_); status != DeviceStatus::Ok) {
            Forget();
            return status == DeviceStatus::NotReady ? dos::error::DriveNotReady : ReadError(status);
        }
    }

    // The first 512 bytes of sector 0, read in the sector size in force.
    sectorBuffer_.assign(device_->SectorSize(), 0);
    std::array<std::uint8_t, BootSectorBytes> boot{};
    DeviceStatus status = device_->Read(0, 1, sectorBuffer_.data());
    if (status == DeviceStatus::Ok)
        std::copy(sectorBuffer_.begin(), sectorBuffer_.begin() + BootSectorBytes, boot.begin());
    else if (status != DeviceStatus::BadParameter) {
        Forget();
        return status == DeviceStatus::NotReady ? dos::error::DriveNotReady : ReadError(status);
    }
    changed = changed || boot != bootSector_;
    identity_ = now;
    identityProvesMedium_ = source_->IdentityShowsEveryChange(now);
    bootSector_ = boot;
    known_ = true;

    if (changed || !volume_) {
        if (changed) {
            generation_ = NewGeneration();
            openFiles_.clear();
        }
        if (dos::DosError e = FatVolume::Mount(*device_, volume_))
            return e;
    } else {
        volume_->DropCaches();
    }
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
    // Our own writes changed the file's times; they are no medium change.
    MediumIdentity now;
    if (source_->Probe(now) == DeviceStatus::Ok) {
        identity_ = now;
        identityProvesMedium_ = source_->IdentityShowsEveryChange(now);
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
