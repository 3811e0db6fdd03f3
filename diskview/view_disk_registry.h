#pragma once
// The View Disk dialogs that are open, so that the views of one disk stay in
// step: a view whose command changed the disk's records shows the others
// the disk anew, and a disk that goes away closes its views first
// (CloseViewDiskDialogs, IsViewDiskOpen in view_disk_dialog.h).

namespace disk {
class DiskNode;
}

namespace diskview {

class ViewDiskDlg;

// A view enters at its construction and leaves when it is destroyed.
void RegisterView(ViewDiskDlg& view);
void UnregisterView(const ViewDiskDlg& view);

// Refills the file list of every other open view of `changed`'s disk (their
// lines refer to the disk's records, which a rescan replaces). Other
// in-memory copies of the disk's record (another view's disk object, the
// repository tree's node) let their file lists go, and their open views
// show the records read again.
void RefreshOtherViews(const ViewDiskDlg& changed);

// The same for every open view of a disk that was rescanned elsewhere.
void RefreshViewsOf(const disk::DiskNode& disk);

// After the disk was mailed or received: the other in-memory copies of its
// record take it, and every open view of the disk or of those copies shows
// the disk mailed or active as a view opened now would.
void ShowMailStateOf(const disk::DiskNode& disk);

// Makes the registry answer what the disks and the tree tell the views
// (disk/disk_views.h, tree/deleted_disk_views.h): start-up calls it once.
void InstallViewNotices();

}  // namespace diskview
