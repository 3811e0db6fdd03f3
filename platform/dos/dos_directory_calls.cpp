// Directory searches and the calls that work on directory entries.

#include "platform/dos/current_directories.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_call_support.h"

namespace dos {

namespace {

// What FindState::search holds.
struct SearchInProgress {
    std::shared_ptr<DriveBackend> drive;
    std::unique_ptr<BackendSearch> search;
};

}  // namespace

DosError FindFirst(std::string_view pattern, std::uint8_t attributeMask, FindState& state)
{
    state.search.reset();
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(pattern, PathKind::Pattern, target, drive))
        return error;
    auto progress = std::make_shared<SearchInProgress>();
    progress->drive = drive;
    if (DosError error = drive->FindFirst(target.path, attributeMask, progress->search))
        return error;
    if (!progress->search)
        return error::NoMoreFiles;
    state.search = progress;
    return FindNext(state);
}

DosError FindNext(FindState& state)
{
    auto* progress = static_cast<SearchInProgress*>(state.search.get());
    if (progress == nullptr || !progress->search)
        return error::NoMoreFiles;
    const DosError result = progress->search->Next(state.entry);
    // A damaged entry does not end the search: the next call goes on after it.
    if (result != error::None && result != error::GeneralFailure)
        state.search.reset();
    return result;
}

DosError GetAttributes(std::string_view path, std::uint8_t& attributes)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Name, target, drive))
        return error;
    return drive->GetAttributes(target.path, attributes);
}

DosError SetAttributes(std::string_view path, std::uint8_t attributes)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Name, target, drive))
        return error;
    if ((attributes & ~attribute::Settable) != 0)
        return error::AccessDenied;
    return drive->SetAttributes(target.path, attributes);
}

DosError Delete(std::string_view path)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Name, target, drive))
        return error;
    if (target.IsRoot())
        return error::AccessDenied;
    return drive->Delete(target.path);
}

DosError Rename(std::string_view from, std::string_view to)
{
    DosPath source;
    DosPath destination;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(from, PathKind::Name, source, drive))
        return error;
    if (DosError error = NormaliseForCall(to, PathKind::Name, destination))
        return error;
    if (destination.drive != source.drive)
        return error::NotSameDevice;
    if (source.IsRoot() || destination.IsRoot())
        return error::AccessDenied;
    return drive->Rename(source.path, destination.path);
}

DosError MakeDirectory(std::string_view path)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Name, target, drive))
        return error;
    if (target.IsRoot())
        return error::AccessDenied;
    if (target.Full().size() > MaxDirectoryLength)
        return error::PathNotFound;
    return drive->MakeDirectory(target.path);
}

DosError RemoveDirectory(std::string_view path)
{
    DosPath target;
    std::shared_ptr<DriveBackend> drive;
    if (DosError error = PrepareCall(path, PathKind::Name, target, drive))
        return error;
    if (target.IsRoot())
        return error::AccessDenied;
    if (target.path.substr(1) == TheCurrentDirectories().Directory(target.drive))
        return error::RemoveCurrentDirectory;
    return drive->RemoveDirectory(target.path);
}

}  // namespace dos
