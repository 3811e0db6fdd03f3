#include "disk/disk_update.h"

#include <cctype>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "disk/current_place.h"
#include "disk/directory_queue.h"
#include "disk/directory_walk.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "disk/disk_node.h"
#include "disk/drive_space.h"
#include "disk/file_positions.h"
#include "disk/file_records.h"
#include "disk/marker_file.h"
#include "disk/medium_watch.h"
#include "disk/unread_report.h"
#include "platform/dos/dos.h"

namespace disk {
namespace {

// The directories that a walk could not read, or not wholly.
using UnreadDirectories = std::vector<UnreadPlace>;

// One pass of the update's walk: every file found (when `found` is given),
// every directory that could not be read (when `unread` is given) and the
// removal of every directory that holds nothing. It ends as cancelled once
// the floppy is not the one the update started on.
class UpdateWalk : public WalkVisitor {
public:
    UpdateWalk(const DiskNode& disk, char drive, MediumWatch& medium, std::vector<store::FileRecord>* found,
               UnreadDirectories* unread)
        : disk_(disk), drive_(drive), medium_(medium), found_(found), unread_(unread) {}

    bool EnterDirectory(const std::string&) override { return medium_.StillSame(); }

    bool File(const std::string& directory, const dos::DirectoryEntry& entry) override {
        if (!found_) return true;
        found_->push_back(MakeFileRecord(FoundFileOf(directory, entry), disk_));
        return true;
    }

    void EmptyDirectory(const std::string& directory) override {
        if (!medium_.StillSame()) return;
        // Recorded empty from a floppy that was not written (an archived
        // image): the directory and its record stay as they are.
        if (const store::FileRecord* marker = UnwrittenMarkerOf(directory)) {
            if (found_) found_->push_back(*marker);
            return;
        }
        // From the root there is no parent to go to, so the root stays.
        if (dos::ChangeDirectory(std::string(1, drive_) + ":..") != dos::error::None) return;
        // Other failures are no news (a write-protected floppy); a "directory"
        // the file system refuses to remove is damage the user hears of.
        const dos::DosError error = dos::RemoveDirectory(directory);
        if (error == dos::error::GeneralFailure && unread_) unread_->push_back(UnreadPlace{directory, error});
    }

    void UnreadableDirectory(const std::string& directory, dos::DosError error) override {
        if (unread_) unread_->push_back(UnreadPlace{directory, error});
    }

private:
    const store::FileRecord* UnwrittenMarkerOf(const std::string& directory) const {
        if (!disk_.Files()) return nullptr;
        const std::string stored = StoredDirectory(directory);
        for (const store::FileRecord& record : *disk_.Files()) {
            if (record.directory == stored && IsMarkerRecord(record)) return &record;
        }
        return nullptr;
    }

    const DiskNode& disk_;
    char drive_;
    MediumWatch& medium_;
    std::vector<store::FileRecord>* found_;
    UnreadDirectories* unread_;
};

// False when the walk ended early because the floppy changed.
bool Walk(const DiskNode& disk, char drive, MediumWatch& medium, std::vector<store::FileRecord>* found,
          UnreadDirectories* unread) {
    DirectoryQueue queue;
    queue.Add(std::string(1, drive) + ":\\");
    UpdateWalk visitor(disk, drive, medium, found, unread);
    return WalkDirectories(queue, visitor) == WalkOutcome::Completed && medium.StillSame();
}

// Whether a stored directory is `unread` or lies below it.
bool IsWithin(const std::string& directory, const std::string& unread) {
    constexpr std::size_t RootLength = 3;  // " :\"
    if (unread.size() <= RootLength) return true;
    return directory.compare(0, unread.size(), unread) == 0 &&
           (directory.size() == unread.size() || directory[unread.size()] == '\\');
}

bool InUnreadDirectory(const store::FileRecord& record, const UnreadDirectories& unread) {
    for (const UnreadPlace& place : unread) {
        if (IsWithin(record.directory, StoredDirectory(place.directory))) return true;
    }
    return false;
}

// What tells two records of one disk apart: the exact directory and name.
std::string FileKey(const store::FileRecord& record) { return record.directory + '\0' + record.name; }

// A file in a directory that could not be read may still be there: its
// record and comment stay. The others not found are deleted from the last
// to the first.
void DropVanishedFiles(FileList& files, const std::vector<store::FileRecord>& found, const UnreadDirectories& unread) {
    std::unordered_set<std::string> foundKeys;
    for (const store::FileRecord& file : found) foundKeys.insert(FileKey(file));
    std::vector<bool> gone(files.size(), false);
    for (std::size_t index = files.size(); index-- > 0;) {
        if (foundKeys.contains(FileKey(files[index])) || InUnreadDirectory(files[index], unread)) continue;
        gone[index] = true;
        store::FileRecord record = files[index];
        DeleteFileRecord(record);
    }
    const store::FileRecord* first = files.data();
    std::erase_if(files, [&gone, first](const store::FileRecord& record) { return gone[std::size_t(&record - first)]; });
}

// Where the first record of a key is: in the disk's list or among the
// records made by this update, which join the list at the end.
struct KnownFile {
    bool fresh = false;
    std::size_t index = 0;
};

// A record that cannot be written is shown once; the files after it are not recorded.
void TakeFoundFiles(DiskNode& disk, const std::vector<store::FileRecord>& found) {
    FileList& files = *disk.Files();
    std::unordered_map<std::string, KnownFile> known;
    for (std::size_t index = 0; index < files.size(); ++index) known.try_emplace(FileKey(files[index]), KnownFile{false, index});
    std::vector<store::FileRecord> made;
    for (std::size_t index = found.size(); index-- > 0;) {
        const store::FileRecord& file = found[index];
        const std::string key = FileKey(file);
        if (const auto place = known.find(key); place != known.end()) {
            store::FileRecord& record = place->second.fresh ? made[place->second.index] : files[place->second.index];
            if (record.size != file.size || record.dateTime != file.dateTime || record.attributes != file.attributes) {
                record.size = file.size;
                record.dateTime = file.dateTime;
                record.attributes = file.attributes;
                RewriteFileRecord(record);
            }
            continue;
        }
        FoundFile fresh;
        fresh.directory = file.directory;
        fresh.name = file.name;
        fresh.size = std::uint32_t(file.size);
        fresh.dateTime = file.dateTime;
        fresh.attributes = file.attributes;
        std::optional<store::FileRecord> record = WriteNewFileRecord(fresh, disk);
        if (!record) {
            ShowDiskMessage(nullptr, message::CannotWriteFiles, message::CaptionError, win::BoxButtons::Ok,
                            win::BoxIcon::Exclamation);
            break;
        }
        made.push_back(std::move(*record));
        known.emplace(key, KnownFile{true, made.size() - 1});
    }
    disk.InsertFilesInOrder(std::move(made));
}

}  // namespace

void UpdateDisk(DiskNode& disk, std::string_view driveText) {
    if (driveText.empty()) return;
    const char drive = char(std::toupper(static_cast<unsigned char>(driveText[0])));
    if (drive < 'A' || drive > 'Z') return;
    if (!disk.Files()) disk.CreateChildList();
    if (!disk.Files() || disk.Files()->empty()) disk.LoadChildren();
    if (!disk.Files()) return;

    const CurrentPlace place(drive);
    MediumWatch medium(drive);
    std::vector<store::FileRecord> found;
    UnreadDirectories unread;
    if (!Walk(disk, drive, medium, &found, &unread) || !Walk(disk, drive, medium, nullptr, nullptr)) {
        // What was found belongs to no single floppy: the records stay as they were.
        place.Restore();
        ShowDiskMessage(nullptr, message::DiskChangedDuringUpdate, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Stop);
        return;
    }

    const FilePositionsJob positions;
    DropVanishedFiles(*disk.Files(), found, unread);
    TakeFoundFiles(disk, found);

    if (const auto space = ReadDriveSpace(drive)) {
        disk.SetCapacity(space->capacity);
        disk.SetFreeSpace(space->freeSpace);
    }
    disk.SetScanned(true);
    disk.WriteBack();
    place.Restore();
    ReportUnreadPlaces(nullptr, message::NotAllReadForUpdate, unread);
}

}  // namespace disk
