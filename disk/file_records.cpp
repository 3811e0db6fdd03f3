#include "disk/file_records.h"

#include <array>

#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "disk/disk_node.h"
#include "disk/file_positions.h"
#include "store/data_files.h"
#include "store/record_glance.h"
#include "store/record_reading.h"
#include "store/record_writing.h"

namespace disk {
namespace {

constexpr std::size_t MaxDirectoryLength = store::FileRecord::DirectoryWidth - 1;
constexpr std::size_t MaxNameLength = store::FileRecord::NameWidth - 1;
constexpr std::size_t MaxCommentLength = store::FileRecord::CommentWidth - 1;

store::RecordFile& FilesFile() { return store::GetDataFile(store::DataFile::Files); }

// A free position may only be used when it is still the place of a deleted
// record: DWFPOS.DAT can be older than DWFILES.DAT (a restored backup), and
// writing over a live record would lose it.
// Judged from the record's bytes as reading it by position would judge it
// (no record there unless it is an undamaged file record that is not deleted),
// without decoding it: DWFPOS.DAT may offer thousands of stale places.
bool IsReusable(store::RecordFile& file, std::int32_t position) {
    if (!store::IsRecordPosition<store::FileRecord>(file, position)) return false;
    std::array<std::uint8_t, store::FileRecord::Length> bytes{};
    store::RecordStream& stream = file.Stream();
    stream.ClearError();
    stream.Seek(std::uint32_t(position));
    const bool read = stream.Read(bytes.data(), bytes.size());
    stream.ClearError();
    return !read || store::GetUint16(bytes, 0) != store::FileRecord::TypeId ||
           !store::RecordRegistry::Instance().Find(store::FileRecord::TypeId) ||
           store::glance::FileStatus(bytes) == store::RecordStatus::Deleted;
}

std::int32_t PlaceForNewRecord(store::RecordFile& file) {
    const std::int32_t position =
        AllocFilePosition([&file](std::int32_t offered) { return IsReusable(file, offered); });
    if (position != NoFreePosition) return position;
    const std::uint32_t length = file.Stream().Length();
    return std::int32_t(length - length % store::FileRecord::Length);
}

}  // namespace

FoundFile FoundFileOf(const std::string& directory, const dos::DirectoryEntry& entry) {
    FoundFile file;
    file.directory = directory;
    file.name = entry.name;
    file.size = entry.size;
    file.dateTime = std::uint32_t(entry.stamp.date) << 16 | entry.stamp.time;
    file.attributes = entry.attributes;
    return file;
}

std::string StoredDirectory(std::string_view directory) {
    std::string stored = " :";
    if (directory.size() > 2) stored += directory.substr(2);
    if (stored.size() > MaxDirectoryLength) stored.resize(MaxDirectoryLength);
    return stored;
}

std::string DirectoryOnDrive(std::string_view storedDirectory, char driveLetter) {
    // A damaged text without its " :\" would otherwise name a place on the
    // current drive or below its current directory.
    if (storedDirectory.size() < 3 || storedDirectory[1] != ':' || storedDirectory[2] != '\\') return {};
    std::string directory(storedDirectory);
    directory[0] = driveLetter;
    return directory;
}

std::string FilePathOnDrive(const store::FileRecord& record, char driveLetter) {
    constexpr std::size_t RootLength = 3;
    std::string path = DirectoryOnDrive(record.directory, driveLetter);
    if (path.empty()) return {};
    if (path.size() > RootLength) path += '\\';
    return path + record.name;
}

store::FileRecord MakeFileRecord(const FoundFile& file, const DiskNode& disk) {
    store::FileRecord record;
    record.libraryId = disk.OwnerId(store::Level::Library);
    record.boxId = disk.OwnerId(store::Level::Box);
    record.binId = disk.OwnerId(store::Level::Bin);
    record.diskId = disk.Identifier();
    record.status = store::RecordStatus::Active;
    record.directory = StoredDirectory(file.directory);
    record.name = file.name.substr(0, MaxNameLength);
    record.size = std::int32_t(file.size);
    if (file.comment.size() >= 2) record.comment = file.comment.substr(0, MaxCommentLength);
    record.dateTime = file.dateTime;
    record.attributes = file.attributes;
    return record;
}

namespace {

bool WriteAtNewPlace(store::FileRecord& record) {
    store::RecordFile& files = FilesFile();
    record.position = PlaceForNewRecord(files);
    return store::WriteRecord(files, record) == store::StreamError::None;
}

}  // namespace

store::FileRecord CreateFileRecord(const FoundFile& file, const DiskNode& disk) {
    store::FileRecord record = MakeFileRecord(file, disk);
    if (!WriteAtNewPlace(record)) {
        ShowDiskMessage(nullptr, message::CannotWriteFiles, message::CaptionError, win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    }
    return record;
}

std::optional<store::FileRecord> WriteNewFileRecord(const FoundFile& file, const DiskNode& disk) {
    store::FileRecord record = MakeFileRecord(file, disk);
    if (!WriteAtNewPlace(record)) return std::nullopt;
    return record;
}

bool RewriteFileRecord(const store::FileRecord& record) {
    return store::WriteRecord(FilesFile(), record) == store::StreamError::None;
}

void DeleteFileRecord(store::FileRecord& record) {
    FreeFilePosition(record.position);
    record.status = store::RecordStatus::Deleted;
    RewriteFileRecord(record);
}

bool DeleteFileRecords(std::vector<store::FileRecord>& records) {
    std::vector<std::int32_t> freed;
    for (store::FileRecord& record : records) {
        record.status = store::RecordStatus::Deleted;
        // A record still live on file must not have its place handed out again.
        if (RewriteFileRecord(record)) freed.push_back(record.position);
    }
    FreeFilePositions(freed);
    return freed.size() == records.size();
}

bool IsSameFile(const store::FileRecord& a, const store::FileRecord& b) {
    return a.directory == b.directory && a.name == b.name;
}

}  // namespace disk
