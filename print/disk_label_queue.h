#pragma once
// The disk-label queue DWVLAB.DAT: labels queued from the View Disk dialogs,
// read whole by a print run.

#include <deque>
#include <memory>

#include "disk/disk_label_entry.h"
#include "store/file_state.h"

namespace win {
class Dialog;
}

namespace print {

// Most labels a queue holds; a file with more is taken as damaged.
inline constexpr std::size_t MaxQueuedLabels = 16380;

// Opens DWVLAB.DAT for reading and writing, or creates it, unless it is open;
// when that fails, a beep and "Unable to open or create DWVLABS.DAT." (108,
// "Warning!", no owner). Returns the queue's FileState.
store::FileState OpenDiskLabelQueue();

// The Label button of a View Disk dialog: queues the disk's label with the
// library, box and bin names the dialog shows. A disk of the other size than
// the queued ones is refused (115); an empty queue never refuses, whatever
// size DW.INI remembers. Returns true when the dialog is to close as by OK.
bool QueueDiskLabel(win::Dialog& viewDisk, const disk::DiskNode& disk);

enum class QueueReading { Loaded, Empty, Damaged };

// Reads every queued label in file order; the stream is left at 0 with its
// error state cleared. Damaged: a record cut short or of another type, or more
// than MaxQueuedLabels; `entries` is then empty.
QueueReading ReadDiskLabelQueue(std::deque<std::unique_ptr<disk::DiskLabelEntry>>& entries);

}  // namespace print
