#pragma once
// The mail-label queue DWMLAB.DAT: a copy of the correspondent's record for
// every disk mailed with "Save Labels" or "Print Labels", appended one after
// the other, no header; it is opened for each use and closed after it, and
// deleted as a whole by Clear Labels. While it holds labels MailLabelsPending
// is set and Print Mail Labels (7) and Clear Labels (9) are enabled.
//
// MailLabelQueue is what one print run consumes: the records it loaded from
// the file itself (the queue owns them), or the correspondents the mailer
// hands over (the queue only refers to them: they belong to the
// CorrespondentList).

#include <deque>
#include <memory>
#include <vector>

#include "store/cor_record.h"
#include "store/file_state.h"

namespace win {
class FrameWindow;
}

namespace print {

class MailLabelQueue {
public:
    // A correspondent of the mailer's, referred to only.
    void AddReference(const store::CorRecord& correspondent) { entries_.push_back(&correspondent); }
    // A record loaded from DWMLAB.DAT, owned by the queue.
    void AddOwned(store::CorRecord record);

    bool IsEmpty() const { return entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }
    const std::vector<const store::CorRecord*>& Entries() const { return entries_; }
    // Labels come out newest first: the last entry is taken off the queue.
    store::CorRecord TakeLast();

private:
    std::vector<const store::CorRecord*> entries_;
    std::deque<store::CorRecord> owned_;
};

// Opens DWMLAB.DAT in the start directory for reading and writing, or
// creates it; HasRecords when it is not empty. When both fail: a beep and 90
// "Unable to open or create DWMLABS.DAT." ("Warning!", exclamation icon, no
// owner), and the queue stays Closed.
store::FileState OpenMailLabelQueue();

// Appends a copy of every queued correspondent to DWMLAB.DAT in queue order
// and closes the file; false when it could not be opened or a write failed
// (shown: 5010, "Error", owned by the main window).
bool AppendMailLabels(const MailLabelQueue& queue);

enum class LoadResult { Loaded, Damaged };
// Reads every whole record of the open DWMLAB.DAT into `queue` (owned) and
// closes the file. A record of another kind, or a piece of one at the end,
// ends the reading: the records before it are loaded and Damaged is returned
// (the caller tells the user and keeps the file).
LoadResult LoadMailLabels(MailLabelQueue& queue);

// After labels were saved: MailLabelsPending set, commands 7 and 9 enabled.
void MailLabelsQueued();

// Deletes DWMLAB.DAT: on success (a file already gone included) commands 7
// and 9 are grayed; a failure is shown (885, "Error", exclamation).
// MailLabelsPending is cleared either way.
void ClearMailLabels();

}  // namespace print
