#include "disk/directory_walk.h"

#include "disk/walk_progress.h"
#include "platform/dos/dos.h"

namespace disk {

void WalkVisitor::VolumeLabel(const dos::DirectoryEntry&) {}

void WalkVisitor::Subdirectory(const std::string&) {}

bool WalkVisitor::EnterDirectory(const std::string&) { return true; }

void WalkVisitor::UnreadableDirectory(const std::string&, dos::DosError) {}

std::string JoinPath(const std::string& directory, const std::string& name) {
    constexpr std::size_t RootLength = 3;  // "A:\"
    return directory.size() > RootLength ? directory + "\\" + name : directory + name;
}

namespace {

constexpr std::uint8_t EveryEntry = 0x3F;

bool IsDotName(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Visits one directory, counting its files into `files`; false when the visitor cancelled.
bool VisitDirectory(const std::string& directory, DirectoryQueue& queue, WalkVisitor& visitor, std::size_t& files) {
    if (!visitor.EnterDirectory(directory)) return false;
    if (const dos::DosError error = dos::ChangeDirectory(directory)) {
        visitor.UnreadableDirectory(directory, error);
        return true;
    }
    bool empty = true;
    dos::FindState search;
    dos::DosError error = dos::FindFirst(JoinPath(directory, "*.*"), EveryEntry, search);
    for (;; error = dos::FindNext(search)) {
        // A damaged entry is skipped; the search goes on after it.
        if (error == dos::error::GeneralFailure) {
            empty = false;
            visitor.UnreadableDirectory(directory, error);
            continue;
        }
        if (error != dos::error::None) break;
        const dos::DirectoryEntry& entry = search.entry;
        if (entry.attributes & dos::attribute::VolumeLabel) {
            visitor.VolumeLabel(entry);
        } else if (entry.attributes & dos::attribute::Directory) {
            if (IsDotName(entry.name)) continue;
            empty = false;
            const std::string subdirectory = JoinPath(directory, entry.name).substr(0, PathItem::MaxLength);
            visitor.Subdirectory(subdirectory);
            queue.Add(subdirectory);
        } else {
            empty = false;
            ++files;
            if (!visitor.File(directory, entry)) return false;
        }
    }
    if (error != dos::error::NoMoreFiles) {
        visitor.UnreadableDirectory(directory, error);
    } else if (empty) {
        visitor.EmptyDirectory(directory);
    }
    return true;
}

}  // namespace

WalkOutcome WalkDirectories(DirectoryQueue& queue, WalkVisitor& visitor) {
    WalkProgress* const progress = CurrentWalkProgress();
    WalkOutcome outcome = WalkOutcome::Completed;
    std::size_t files = 0;
    while (!queue.IsEmpty()) {
        const std::string directory = queue.First().path;
        if (progress) progress->Reading(directory, files);
        if (!VisitDirectory(directory, queue, visitor, files)) {
            outcome = WalkOutcome::Cancelled;
            break;
        }
        queue.Remove(directory);
    }
    if (progress) progress->Ended();
    return outcome;
}

}  // namespace disk
