#include "platform/fat/fat_drive.h"

#include "platform/fat/directory.h"
#include "platform/fat/directory_check.h"
#include "platform/fat/dos_clock.h"
#include "platform/fat/entry_operations.h"
#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/fat_errors.h"
#include "platform/fat/fat_file.h"
#include "platform/fat/fat_search.h"
#include "platform/fat/file_content.h"
#include "platform/fat/image_medium.h"
#include "platform/fat/name_pattern.h"

namespace fat {

std::unique_ptr<dos::DriveBackend> MakeFatDrive(std::string hostMediumPath)
{
    return std::make_unique<FatDrive>(
        std::make_unique<ImageMediumSource>(std::move(hostMediumPath), MediumAccess::ReadWrite));
}

std::unique_ptr<dos::DriveBackend> MakeReadOnlyFatDrive(std::string hostMediumPath)
{
    return std::make_unique<FatDrive>(
        std::make_unique<ImageMediumSource>(std::move(hostMediumPath), MediumAccess::ReadOnly));
}

FatDrive::FatDrive(std::unique_ptr<MediumSource> source)
    : medium_(std::make_shared<MountedMedium>(std::move(source)))
{
}

dos::DosError FatDrive::FindFirst(std::string_view pattern, std::uint8_t attributeMask,
                                  std::unique_ptr<dos::BackendSearch>& search)
{
    search.reset();
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Look))
        return e;
    std::string_view directoryPath;
    std::string_view last;
    if (!SplitLastComponent(pattern, directoryPath, last))
        return dos::error::PathNotFound;
    DirectoryLineage lineage;
    if (dos::DosError e = FindDirectory(medium_->Volume(), directoryPath, lineage))
        return e;
    std::optional<NamePattern> names = NamePattern::Parse(last);
    if (!names)
        return dos::error::FileNotFound;
    Directory directory;
    if (dos::DosError e = Directory::Open(medium_->Volume(), lineage.Current(), directory))
        return e;
    search = std::make_unique<FatSearch>(medium_, std::move(lineage), *names, attributeMask);
    return dos::error::None;
}

dos::DosError FatDrive::OpenShared(const EntryPlace& place, std::shared_ptr<OpenFile>& shared)
{
    shared = medium_->OpenFileAt(place);
    if (shared && !shared->reloadNeeded)
        return dos::error::None;
    if (!shared)
        shared = std::make_shared<OpenFile>();
    shared->generation = medium_->Generation();
    if (dos::DosError e = LoadFile(medium_->Volume(), place, *shared))
        return e;
    medium_->AddOpenFile(shared);
    return dos::error::None;
}

dos::DosError FatDrive::Open(std::string_view path, dos::OpenMode mode, std::unique_ptr<dos::BackendFile>& file)
{
    file.reset();
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Look))
        return e;
    LocatedEntry entry;
    if (dos::DosError e = LocateEntry(medium_->Volume(), path, entry))
        return e;
    if (entry.record.attributes & dos::attribute::Directory)
        return dos::error::AccessDenied;
    if (mode != dos::OpenMode::Read && (entry.record.attributes & dos::attribute::ReadOnly))
        return dos::error::AccessDenied;
    // A file open for writing rewrites its entry: its directory must be a real one.
    if (mode != dos::OpenMode::Read) {
        if (dos::DosError e = CheckDirectoryForWriting(medium_->Volume(), entry.lineage))
            return e;
    }
    std::shared_ptr<OpenFile> shared;
    if (dos::DosError e = OpenShared(entry.place, shared))
        return e;
    file = std::make_unique<FatFile>(medium_, std::move(shared), mode);
    return dos::error::None;
}

dos::DosError FatDrive::Create(std::string_view path, std::uint8_t attributes,
                               std::unique_ptr<dos::BackendFile>& file)
{
    file.reset();
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Change))
        return e;
    LocatedEntry existing;
    if (LocateEntry(medium_->Volume(), path, existing) == dos::error::None && medium_->OpenFileAt(existing.place))
        return dos::error::AccessDenied;
    FoundEntry created;
    dos::DosError result = CreateFile(medium_->Volume(), path, attributes, CurrentDosDateTime(), created);
    std::shared_ptr<OpenFile> shared;
    if (result == dos::error::None)
        result = OpenShared(created.place, shared);
    result = medium_->FinishCall(true, result);
    if (result == dos::error::None)
        file = std::make_unique<FatFile>(medium_, std::move(shared), dos::OpenMode::ReadWrite);
    return result;
}

dos::DosError FatDrive::Delete(std::string_view path)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Change))
        return e;
    LocatedEntry entry;
    dos::DosError result = LocateEntry(medium_->Volume(), path, entry);
    if (result == dos::error::None && medium_->OpenFileAt(entry.place))
        result = dos::error::AccessDenied;
    if (result == dos::error::None)
        result = DeleteFile(medium_->Volume(), entry);
    return medium_->FinishCall(true, result);
}

dos::DosError FatDrive::Rename(std::string_view from, std::string_view to)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Change))
        return e;
    LocatedEntry entry;
    dos::DosError result = LocateEntry(medium_->Volume(), from, entry);
    if (result == dos::error::None && medium_->OpenFileAt(entry.place))
        result = dos::error::AccessDenied;
    if (result == dos::error::None)
        result = RenameEntry(medium_->Volume(), entry, to);
    return medium_->FinishCall(true, result);
}

dos::DosError FatDrive::GetAttributes(std::string_view path, std::uint8_t& attributes)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Look))
        return e;
    LocatedEntry entry;
    if (dos::DosError e = LocateEntry(medium_->Volume(), path, entry))
        return e;
    attributes = entry.record.attributes;
    return dos::error::None;
}

dos::DosError FatDrive::SetAttributes(std::string_view path, std::uint8_t attributes)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Change))
        return e;
    LocatedEntry entry;
    dos::DosError result = LocateEntry(medium_->Volume(), path, entry);
    if (result == dos::error::None)
        result = ChangeAttributes(medium_->Volume(), entry, attributes);
    if (result == dos::error::None) {
        // An open handle writes its entry again; it must carry the new attributes.
        if (std::shared_ptr<OpenFile> open = medium_->OpenFileAt(entry.place))
            open->reloadNeeded = true;
    }
    return medium_->FinishCall(true, result);
}

dos::DosError FatDrive::MakeDirectory(std::string_view path)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Change))
        return e;
    dos::DosError result = path == "\\" ? dos::error::AccessDenied
                                        : fat::MakeDirectory(medium_->Volume(), path, CurrentDosDateTime());
    return medium_->FinishCall(true, result);
}

dos::DosError FatDrive::RemoveDirectory(std::string_view path)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Change))
        return e;
    if (path == "\\")
        return dos::error::AccessDenied;
    LocatedEntry entry;
    dos::DosError result = LocateEntry(medium_->Volume(), path, entry);
    if (result == dos::error::FileNotFound)
        result = dos::error::PathNotFound;
    if (result == dos::error::None)
        result = fat::RemoveDirectory(medium_->Volume(), entry);
    return medium_->FinishCall(true, result);
}

dos::DosError FatDrive::CheckDirectory(std::string_view path)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Look))
        return e;
    DirectoryLineage lineage;
    if (dos::DosError e = FindDirectory(medium_->Volume(), path, lineage))
        return e;
    Directory directory;
    return Directory::Open(medium_->Volume(), lineage.Current(), directory);
}

dos::DosError FatDrive::GetMediumIdentity(std::uint64_t& identity)
{
    identity = 0;
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Look))
        return e;
    identity = medium_->Generation();
    return dos::error::None;
}

dos::DosError FatDrive::VerifyMedium()
{
    return medium_->BeginCall(MountedMedium::Access::Verify);
}

dos::DosError FatDrive::GetDiskSpace(dos::DiskSpace& space)
{
    if (dos::DosError e = medium_->BeginCall(MountedMedium::Access::Look))
        return e;
    FatVolume& volume = medium_->Volume();
    std::uint32_t freeClusters = 0;
    if (dos::DosError e = volume.Fat().CountFree(freeClusters))
        return e;
    const VolumeGeometry& g = volume.Geometry();
    space.sectorsPerCluster = std::uint16_t(g.SectorsPerCluster());
    space.bytesPerSector = std::uint16_t(g.BytesPerSector());
    space.totalClusters = g.clusterCount;
    space.freeClusters = freeClusters;
    return dos::error::None;
}

}  // namespace fat
