#include "diskview/work_directory.h"

#include <vector>

#include "disk/disk_message_box.h"
#include "diskview/diskview_messages.h"
#include "diskview/transfer_paths.h"
#include "platform/dos/dos.h"
#include "platform/dos/link_zone.h"
#include "platform/win/resources.h"
#include "store/start_directory.h"

namespace diskview {
namespace {

constexpr std::uint8_t EveryEntry = dos::attribute::ReadOnly | dos::attribute::Hidden | dos::attribute::System |
                                    dos::attribute::Directory | dos::attribute::Archive;
// A tree deeper than DOS paths allow cannot be below the work directory.
constexpr int MaxDepth = 40;

void EmptyDirectory(const std::string& directory, int depth) {
    if (depth > MaxDepth) return;
    std::vector<std::string> files, subdirectories;
    dos::FindState state;
    for (dos::DosError error = dos::FindFirst(directory + "\\*.*", EveryEntry, state); error == dos::error::None;
         error = dos::FindNext(state)) {
        const dos::DirectoryEntry& entry = state.entry;
        if (entry.name.empty() || entry.name.front() == '.') continue;
        if (entry.attributes & dos::attribute::VolumeLabel) continue;
        const std::string path = directory + "\\" + entry.name;
        (entry.attributes & dos::attribute::Directory ? subdirectories : files).push_back(path);
    }
    for (const std::string& file : files) {
        dos::SetAttributes(file, 0);
        dos::Delete(file);
    }
    for (const std::string& subdirectory : subdirectories) {
        EmptyDirectory(subdirectory, depth + 1);
        dos::RemoveDirectory(subdirectory);
    }
}

}  // namespace

std::string WorkDirectoryPath() { return store::StartDirectory() + "\\DWSDWORK"; }

bool CreateWorkDirectory(const win::Window& owner) {
    const std::string path = WorkDirectoryPath();
    if (dos::MakeDirectory(path) == dos::error::None) return true;
    if (dos::RemoveDirectory(path) == dos::error::None && dos::MakeDirectory(path) == dos::error::None) return true;
    disk::ShowDiskMessage(&owner, win::LoadString(message::NoWorkDirectory) + path + ".", message::CaptionError,
                          win::BoxButtons::Ok, win::BoxIcon::Stop);
    return false;
}

void EmptyWorkDirectory() {
    const std::string path = WorkDirectoryPath();
    // Nothing is deleted through a link: a work directory that is one is
    // left alone, and links in it are neither followed nor shown.
    const dos::NoLinksBelow zone(path);
    if (!zone.Active() || dos::ChangeDirectory(path) != dos::error::None) return;
    EmptyDirectory(path, 0);
    ReturnToStartDirectory();
    dos::RemoveDirectory(path);
}

}  // namespace diskview
