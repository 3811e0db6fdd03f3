#include "disk/disk_views.h"

#include <utility>

namespace disk {
namespace {

DiskViewNotices& Installed() {
    // Never destroyed: a disk node that outlives the statics at exit still
    // tells its views from its destructor.
    static auto* notices = new DiskViewNotices;
    return *notices;
}

}  // namespace

void InstallDiskViewNotices(DiskViewNotices notices) { Installed() = std::move(notices); }

void OpenView(DiskNode& disk, std::shared_ptr<const void> keepAlive) {
    if (Installed().open) Installed().open(disk, std::move(keepAlive));
}

void CloseViewsOf(const DiskNode& disk) {
    if (Installed().closeViewsOf) Installed().closeViewsOf(disk);
}

void ShowMailStateInViews(const DiskNode& disk) {
    if (Installed().showMailStateOf) Installed().showMailStateOf(disk);
}

}  // namespace disk
