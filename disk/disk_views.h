#pragma once
// What a disk tells the open View Disk dialogs: open a view of it, close its
// views before it goes away, and show it mailed or received. The dialogs'
// registry (diskview/) answers once start-up has installed its answers;
// until then no view opens and the notices go unanswered.

#include <functional>
#include <memory>

namespace disk {

class DiskNode;

struct DiskViewNotices {
    // Opens the view of the disk's colour and size; the view holds
    // `keepAlive` (may be empty) for as long as it is open.
    std::function<void(DiskNode& disk, std::shared_ptr<const void> keepAlive)> open;
    // Closes, without saving, every open view of the disk.
    std::function<void(const DiskNode& disk)> closeViewsOf;
    // The disk was mailed or received: its other in-memory copies and every
    // open view of it take the new state.
    std::function<void(const DiskNode& disk)> showMailStateOf;
};

void InstallDiskViewNotices(DiskViewNotices notices);

// Opens the View Disk dialog of the disk's colour and size; the others pass
// the notices on.
void OpenView(DiskNode& disk, std::shared_ptr<const void> keepAlive = {});
void CloseViewsOf(const DiskNode& disk);
void ShowMailStateInViews(const DiskNode& disk);

}  // namespace disk
