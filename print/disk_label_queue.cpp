#include "print/disk_label_queue.h"

#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "print/error_box.h"
#include "print/print_messages.h"
#include "shared/label_queues.h"
#include "shared/main_window.h"
#include "shared/messages.h"
#include "store/record_reading.h"
#include "store/record_writing.h"
#include "store/settings.h"
#include "store/start_directory.h"

namespace print {
namespace {

// The View Disk dialog's texts of the disk's library, box and bin.
constexpr win::ControlId LibraryText = 183;
constexpr win::ControlId BoxText = 184;
constexpr win::ControlId BinText = 185;

}  // namespace

store::FileState OpenDiskLabelQueue() {
    store::RecordFile& queue = shared::DiskLabelQueue();
    if (queue.IsOpen()) return queue.State();
    if (queue.OpenOrCreate(store::StartDirectoryPath(queue.FileName())) != dos::error::None) {
        win::MessageBeep();
        win::MessageBox(win::NoWindow, win::LoadString(shared::message::CannotOpenDiskLabels),
                        win::LoadString(shared::message::CaptionWarning), win::BoxButtons::Ok,
                        win::BoxIcon::Exclamation);
    }
    return queue.State();
}

bool QueueDiskLabel(win::Dialog& viewDisk, const disk::DiskNode& disk) {
    store::RecordFile& queue = shared::DiskLabelQueue();
    std::int16_t& queuedSize = store::StoredSettings().queuedDiskSize;
    // The size remembered in DW.INI is only good while labels wait: a queue
    // file lost since would otherwise refuse every other size for ever.
    if (queuedSize != 0 && OpenDiskLabelQueue() == store::FileState::Empty) queuedSize = 0;
    if (queuedSize != 0 && queuedSize != disk.SizeCode()) {
        ShowErrorBox(&viewDisk, message::OtherDiskSize);
        return false;
    }
    if (!queue.IsOpen() && OpenDiskLabelQueue() == store::FileState::Closed) return false;

    const auto name = [&viewDisk](win::ControlId id) {
        return viewDisk.GetItemText(id, disk::DiskLabelEntry::MaxNameLength);
    };
    const std::unique_ptr<disk::DiskLabelEntry> entry =
        disk::DiskLabelEntry::FromDisk(disk, name(LibraryText), name(BoxText), name(BinText));
    queuedSize = disk.SizeCode();
    if (store::AppendRecord(queue, entry->ToLabelRecord()) != store::StreamError::None) {
        ShowErrorBox(&viewDisk, message::CannotWriteDiskLabel);
    } else if (shared::MainWindow* main = shared::TheMainWindow()) {
        main->EnableMenuItem(8, win::MenuItemState::Enabled);
    }
    return true;
}

QueueReading ReadDiskLabelQueue(std::deque<std::unique_ptr<disk::DiskLabelEntry>>& entries) {
    entries.clear();
    store::RecordFile& queue = shared::DiskLabelQueue();
    store::RecordStream& stream = queue.Stream();
    stream.ClearError();
    stream.Seek(0);
    const std::uint32_t length = stream.Length();
    bool damaged = length % store::DiskLabelRecord::Length != 0 ||
                   length / store::DiskLabelRecord::Length > MaxQueuedLabels;
    while (!damaged && stream.Position() < length) {
        store::DiskLabelRecord record;
        const store::ReadResult result = store::ReadRecord(stream, record);
        if (result == store::ReadResult::Failed) {
            damaged = true;
            break;
        }
        if (result == store::ReadResult::Record) entries.push_back(disk::DiskLabelEntry::Load(record));
    }
    stream.ClearError();
    stream.Seek(0);
    if (damaged) {
        entries.clear();
        return QueueReading::Damaged;
    }
    return entries.empty() ? QueueReading::Empty : QueueReading::Loaded;
}

}  // namespace print
