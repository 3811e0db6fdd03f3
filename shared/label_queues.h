#pragma once
// The start-up look at the two label queues: DWMLAB.DAT (mail labels waiting
// to be printed) and DWVLAB.DAT (disk labels). Each is opened or created and
// closed again; an empty mail-label queue grays "Print Mail Labels" (7) and
// "Clear Labels" (9) and clears MailLabelsPending, an empty disk-label queue
// grays "Print Disk Labels" (8). A queue that cannot be opened or created is
// reported (90 / 108, "Warning!") and start-up goes on.

#include "store/record_file.h"

namespace shared {

class MainWindow;

inline constexpr const char* MailLabelQueueName = "DWMLAB.DAT";
inline constexpr const char* DiskLabelQueueName = "DWVLAB.DAT";

// The process-wide record files of the two queues.
store::RecordFile& MailLabelQueue();
store::RecordFile& DiskLabelQueue();

// Set while DWMLAB.DAT holds labels.
bool MailLabelsPending();
void SetMailLabelsPending(bool pending);

// Steps 14 and 15 of start-up.
void CheckLabelQueues(MainWindow& mainWindow);

}  // namespace shared
