#include "print/disk_label_commands.h"

#include "platform/print/printer.h"
#include "platform/win/frame_window.h"
#include "print/disk_label_printout.h"
#include "print/disk_label_queue.h"
#include "print/error_box.h"
#include "print/print_messages.h"
#include "shared/label_queues.h"
#include "shared/low_memory.h"
#include "store/settings.h"
#include "store/start_directory.h"

namespace print {
namespace {

bool IsDiskLabelSize(int size) { return size == 101 || size == 110 || size == 102 || size == 125; }

}  // namespace

void PrintDiskLabels(win::FrameWindow& mainWindow) {
    if (!shared::ConfirmLowMemory()) return;
    store::RecordFile& queue = shared::DiskLabelQueue();

    std::deque<std::unique_ptr<disk::DiskLabelEntry>> entries;
    QueueReading reading = QueueReading::Empty;
    if (OpenDiskLabelQueue() != store::FileState::Closed) {
        reading = ReadDiskLabelQueue(entries);
        if (reading == QueueReading::Empty) ShowErrorBox(&mainWindow, message::CannotLoadDiskLabels);
    }
    if (reading != QueueReading::Loaded) {
        // A damaged queue is kept for the user to look at: nothing of it is
        // printed and nothing deleted.
        ShowErrorBox(&mainWindow, reading == QueueReading::Damaged ? message::DamagedDiskLabels
                                                                : message::CannotPrintDiskLabels);
        queue.Close();
        return;
    }
    // Before the first set-up there is no label stock to lay out; the labels
    // wait until one is chosen.
    if (!IsDiskLabelSize(store::WorkingSettings().diskLabelSize)) {
        ShowErrorBox(&mainWindow, message::NoDiskLabelSize);
        queue.Close();
        return;
    }

    DiskLabelPrintout printout(std::move(entries));
    printing::Printer printer;
    const printing::PrintResult result = printer.Print(&mainWindow, printout);
    queue.Close();
    // Labels stay queued unless the whole run was printed: the print dialog
    // was cancelled, the run failed or was cancelled part-way (a PDF file
    // that could not be written whole), the printer's font is too large for
    // the labels, or a range of pages left some labels out.
    if (result.outcome != printing::PrintResult::Outcome::Printed) return;
    if (printout.LayoutFailed()) {
        ShowErrorBox(&mainWindow, message::LabelsTooSmall);
        return;
    }
    if (!result.wholePrintout) return;
    if (dos::Delete(store::StartDirectoryPath(queue.FileName())) != dos::error::None) {
        ShowErrorBox(&mainWindow, message::CannotEraseDiskLabels);
        return;
    }
    store::StoredSettings().queuedDiskSize = 0;
    mainWindow.EnableMenuItem(8, win::MenuItemState::Grayed);
}

}  // namespace print
