#include "disk/disk_node.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <optional>
#include <vector>

#include "disk/disk_update.h"
#include "disk/disk_views.h"
#include "disk/file_positions.h"
#include "platform/win/window.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/record_glance.h"
#include "store/record_reading.h"
#include "store/record_updating.h"
#include "store/record_writing.h"
#include "store/tickler_record.h"
#include "tree/name_order.h"
#include "tree/record_node_io.h"
#include "tree/repository_bitmaps.h"
#include "tree/wait_cursor.h"

namespace disk {
namespace {

constexpr std::size_t MaxLabelLength = store::VolRecord::LabelWidth - 1;
constexpr std::size_t FileDiskIdOffset = 14;  // a file record's disk identifier

// Where a file record carries the identifier of its repository of `level`
// (2: library, 6: box, 10: bin, 14: disk); 0 for none.
std::size_t FileOwnerIdOffset(store::Level level) {
    switch (level) {
    case store::Level::Library: return 2;
    case store::Level::Box: return 6;
    case store::Level::Bin: return 10;
    case store::Level::Disk: return FileDiskIdOffset;
    default: return 0;
    }
}

bool ComesBefore(const store::FileRecord& a, const store::FileRecord& b) {
    const int byDirectory = tree::CompareNames(a.directory, b.directory);
    if (byDirectory != 0) return byDirectory < 0;
    return tree::CompareNames(a.name, b.name) < 0;
}

}  // namespace

DiskNode::DiskNode() = default;

std::unique_ptr<DiskNode> DiskNode::Init(std::string_view name, std::string_view comment, std::uint8_t colour) {
    std::unique_ptr<DiskNode> node(new DiskNode);
    if (!node->InitNew(name, comment, colour)) return nullptr;
    return node;
}

void DiskNode::TakeRecord(const store::VolRecord& record) {
    head_ = record;
    head_.level = std::uint8_t(store::Level::Disk);
    libraryId_ = record.libraryId;
    boxId_ = record.boxId;
    binId_ = record.binId;
    capacity_ = record.capacity;
    freeSpace_ = record.freeSpace;
    sizeCode_ = record.sizeCode;
    label_ = record.label;
    correspondentPosition_ = record.correspondentPosition;
    ticklerPosition_ = record.ticklerPosition;
    drive_ = record.drive;
    scanned_ = record.scanned;
    copy_.Take(record);
}

std::unique_ptr<DiskNode> DiskNode::Load(const store::VolRecord& record) {
    if (record.status == store::RecordStatus::Deleted && !store::KeepDeleted()) return nullptr;
    std::unique_ptr<DiskNode> node(new DiskNode);
    node->TakeRecord(record);
    return node;
}

std::unique_ptr<DiskNode> DiskNode::Load(store::RecordStream& stream, store::ReadResult& result) {
    store::VolRecord record;
    result = store::ReadRecord(stream, record);
    if (result != store::ReadResult::Record) return nullptr;
    return Load(record);
}

bool DiskNode::Store(store::RecordStream& stream) const { return tree::detail::StoreRecord(stream, ToRecord()); }

store::VolRecord DiskNode::ToRecord() const {
    store::VolRecord record;
    static_cast<store::RepositoryHead&>(record) = head_;
    record.level = std::uint8_t(store::Level::Disk);
    record.libraryId = libraryId_;
    record.boxId = boxId_;
    record.binId = binId_;
    record.capacity = capacity_;
    record.freeSpace = freeSpace_;
    record.sizeCode = sizeCode_;
    record.label = label_;
    record.correspondentPosition = correspondentPosition_;
    record.ticklerPosition = ticklerPosition_;
    record.drive = drive_;
    record.scanned = scanned_;
    return record;
}

DiskNode::~DiskNode() {
    CloseViewsOf(*this);
    ReleaseFiles();
    ReleaseNode();
}

void DiskNode::Expand(bool, bool) {
    if (!files_) CreateChildList();
    store::SetKeepDeleted(false);
    if (files_ && files_->empty()) LoadChildren();
    OpenView(*this);
}

bool DiskNode::LoadChildren() {
    tree::WaitCursor wait;
    store::SetKeepDeleted(false);
    if (!files_ && !CreateChildList()) return false;
    const std::int32_t identifier = Identifier();
    std::vector<store::FileRecord> records;
    store::ForEachWantedRecord<store::FileRecord>(
        store::GetDataFile(store::DataFile::Files),
        [identifier](store::ConstBytes bytes) { return store::GetInt32(bytes, FileDiskIdOffset) == identifier; },
        [&records](store::FileRecord& record) {
            records.push_back(std::move(record));
            return true;
        });
    const bool found = !records.empty();
    InsertFilesInOrder(std::move(records));
    return found;
}

void DiskNode::View(win::Window*) {
    Expand(true, false);
    ClearOpenedFrom();
}

bool DiskNode::CreateChildList() {
    files_.reset(new (std::nothrow) FileList);
    return files_ != nullptr;
}

bool DiskNode::WriteBack() { return tree::detail::WriteCopy(*this, copy_); }

void DiskNode::CatchUpWithFile() { tree::detail::CatchUpCopy(*this, copy_); }

bool DiskNode::Send(std::int32_t correspondentPosition, std::int32_t ticklerPosition) {
    correspondentPosition_ = correspondentPosition;
    ticklerPosition_ = ticklerPosition;
    SetStatus(store::RecordStatus::Mailed);
    const bool written = WriteBack();
    ShowMailStateInViews(*this);
    return written;
}

void DiskNode::Receive() {
    if (IsGone()) return;
    store::RecordFile& ticklers = store::GetDataFile(store::DataFile::Tickler);
    std::optional<store::TicklerRecord> tickler;
    if (ticklerPosition_ != -1) {
        if (!ticklers.IsOpen()) return;
        tickler = store::ReadRecordAt<store::TicklerRecord>(ticklers, ticklerPosition_);
        // The place may have been reused by another mailing since: that tickler stays.
        if (tickler && (tickler->status != store::RecordStatus::Active || tickler->diskPosition != Position()))
            tickler.reset();
    }
    // The disk comes back first: a crash before its tickler goes leaves a
    // tickler of a disk at home, which the next sweep drops, never a mailed
    // disk without its tickler.
    SetStatus(store::RecordStatus::Active);
    store::VolRecord record = ToRecord();
    if (copy_.Write(record) == store::CopyWrite::Written) {
        TakeRecord(record);
        if (tickler) {
            tickler->status = store::RecordStatus::Deleted;
            store::WriteRecord(ticklers, *tickler);
        }
    }
    ShowMailStateInViews(*this);
}

void DiskNode::Update(std::string_view driveText) {
    if (!IsGone()) UpdateDisk(*this, driveText);
}

std::optional<store::CorRecord> DiskNode::FetchCorrespondent(std::int32_t position) const {
    const bool wasOpen = store::StateOf(store::DataFile::Correspondent) != store::FileState::Closed;
    if (!wasOpen && store::OpenDataFile(store::DataFile::Correspondent) == store::FileState::Closed) {
        return std::nullopt;
    }
    std::optional<store::CorRecord> correspondent =
        store::ReadRecordAt<store::CorRecord>(store::GetDataFile(store::DataFile::Correspondent), position);
    // A caller that had the file open keeps it open.
    if (!wasOpen) store::CloseDataFile(store::DataFile::Correspondent);
    return correspondent;
}

std::int32_t DiskNode::OwnerId(store::Level level) const {
    switch (level) {
    case store::Level::Library: return libraryId_;
    case store::Level::Box: return boxId_;
    case store::Level::Bin: return binId_;
    default: return tree::NoIdentifier;
    }
}

void DiskNode::SetOwnerId(store::Level level, std::int32_t identifier) {
    switch (level) {
    case store::Level::Library: libraryId_ = identifier; break;
    case store::Level::Box: boxId_ = identifier; break;
    case store::Level::Bin: binId_ = identifier; break;
    default: break;
    }
}

win::Window* DiskNode::OpenedFrom() const { return win::FindWindow(openedFrom_); }

void DiskNode::SetOpenedFrom(win::Window* window) { openedFrom_ = window ? window->Handle() : win::NoWindow; }

void DiskNode::SetLabel(std::string_view label) { label_ = std::string(label.substr(0, MaxLabelLength)); }

void DiskNode::SetDrive(std::string_view drive) { drive_ = std::string(drive.substr(0, 1)); }

void DiskNode::InsertFileInOrder(store::FileRecord record) {
    if (!files_ && !CreateChildList()) return;
    auto place = std::find_if(files_->begin(), files_->end(),
                              [&record](const store::FileRecord& other) { return ComesBefore(record, other); });
    files_->insert(place, std::move(record));
}

void DiskNode::InsertFilesInOrder(std::vector<store::FileRecord> records) {
    if (records.empty() || (!files_ && !CreateChildList())) return;
    // A list in order takes them in one merge, each after its equals as one
    // by one; a list a scan left in the order of its walk takes them one by one.
    if (!std::is_sorted(files_->begin(), files_->end(), ComesBefore)) {
        for (store::FileRecord& record : records) InsertFileInOrder(std::move(record));
        return;
    }
    std::stable_sort(records.begin(), records.end(), ComesBefore);
    FileList merged;
    merged.reserve(files_->size() + records.size());
    std::merge(std::make_move_iterator(files_->begin()), std::make_move_iterator(files_->end()),
               std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()),
               std::back_inserter(merged), ComesBefore);
    *files_ = std::move(merged);
}

std::string_view DiskNode::BitmapName(bool moverMark) const {
    return tree::BitmapNameFor(store::Level::Disk, Colour(), sizeCode_, moverMark);
}

void InstallDiskNodes() {
    tree::InstallDiskLeafKind({
        .load = [](const store::VolRecord& record) -> std::unique_ptr<tree::DiskLeaf> { return DiskNode::Load(record); },
        .deleteFileRecords = &DiskNode::DeleteFileRecords,
    });
}

void DiskNode::DeleteFileRecords(store::Level ownerLevel, std::int32_t ownerId) {
    std::vector<std::int32_t> freed;
    const std::size_t offset = FileOwnerIdOffset(ownerLevel);
    if (offset == 0) return;
    // Marked deleted in their bytes, with the bytes decoding and encoding
    // each record would write: a library can hold hundreds of thousands.
    store::UpdateEachRecordBytes<store::FileRecord>(
        store::GetDataFile(store::DataFile::Files),
        [offset, ownerId, &freed](store::Bytes bytes, std::uint32_t place) -> std::optional<store::RecordStatus> {
            if (store::GetInt32(bytes, offset) != ownerId ||
                store::IsDiscardedStatus<store::FileRecord>(store::glance::FileStatus(bytes)))
                return std::nullopt;
            const auto position = std::int32_t(place);
            store::FileRecord::MarkDeletedInPlace(bytes, position);
            freed.push_back(position);
            return store::RecordStatus::Deleted;
        });
    FreeFilePositions(freed);
}


}  // namespace disk
