#include "diskview/view_disk_registry.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "disk/disk_node.h"
#include "disk/disk_views.h"
#include "diskview/view_disk_dialog.h"
#include "tree/deleted_disk_views.h"
#include "tree/record_copies.h"

namespace diskview {
namespace {

std::vector<ViewDiskDlg*>& OpenViews() {
    static std::vector<ViewDiskDlg*> views;
    return views;
}

// The open views of a disk, copied: closing one changes the registry.
std::vector<ViewDiskDlg*> ViewsOf(const disk::DiskNode& disk) {
    std::vector<ViewDiskDlg*> views;
    for (ViewDiskDlg* view : OpenViews()) {
        if (&view->Disk() == &disk && view->Exists()) views.push_back(view);
    }
    return views;
}

}  // namespace

void RegisterView(ViewDiskDlg& view) { OpenViews().push_back(&view); }

void UnregisterView(const ViewDiskDlg& view) {
    std::vector<ViewDiskDlg*>& views = OpenViews();
    views.erase(std::remove(views.begin(), views.end(), &view), views.end());
}

namespace {

// Another in-memory copy of the same disk record, not deleted meanwhile.
bool IsOtherCopy(const disk::DiskNode& other, const disk::DiskNode& disk) {
    return &other != &disk && other.Position() == disk.Position() && other.Identifier() == disk.Identifier() &&
           !other.IsGone();
}

// The other copies of the disk (the objects of other views, the tree's
// node) hold file lists read before the change: they let them go, to read
// the records again when they show them, and take the disk's record as the
// changed copy holds it (a copy's write carries only what it changed since
// it took its record, so taking one loses nothing).
std::vector<disk::DiskNode*> OtherCopies(const disk::DiskNode& disk) {
    std::vector<disk::DiskNode*> others;
    if (disk.IsGone()) return others;
    const auto note = [&others](disk::DiskNode* other) {
        if (std::find(others.begin(), others.end(), other) == others.end()) others.push_back(other);
    };
    for (ViewDiskDlg* view : OpenViews())
        if (view->Exists() && IsOtherCopy(view->Disk(), disk)) note(&view->Disk());
    if (tree::RepositoryNode* twin = tree::TreeNodeOf(disk); twin && IsOtherCopy(static_cast<disk::DiskNode&>(*twin), disk))
        note(static_cast<disk::DiskNode*>(twin));
    return others;
}

std::vector<disk::DiskNode*> ReleaseFilesOfOtherCopies(const disk::DiskNode& disk) {
    std::vector<disk::DiskNode*> others = OtherCopies(disk);
    for (disk::DiskNode* other : others) {
        other->ReleaseFiles();
        if (!disk.IsDirty() && !other->IsDirty()) other->TakeRecord(disk.ToRecord());
    }
    return others;
}

void RefreshViewsOfNode(const disk::DiskNode& disk, const ViewDiskDlg* except) {
    for (ViewDiskDlg* view : ViewsOf(disk)) {
        if (view == except || view->HasEnded()) continue;
        // A job's selection holds copies of the records and outlives the rescan.
        if (!view->MoveCopyInProgress()) view->ClearSelectionLists();
        view->RefillFileList();
        view->ShowSpace();
    }
}

void Refresh(const disk::DiskNode& disk, const ViewDiskDlg* except) {
    RefreshViewsOfNode(disk, except);
    for (const disk::DiskNode* other : ReleaseFilesOfOtherCopies(disk)) RefreshViewsOfNode(*other, nullptr);
}

}  // namespace

void RefreshOtherViews(const ViewDiskDlg& changed) { Refresh(changed.Disk(), &changed); }

void RefreshViewsOf(const disk::DiskNode& disk) { Refresh(disk, nullptr); }

void ShowMailStateOf(const disk::DiskNode& disk) {
    std::vector<const disk::DiskNode*> copies{&disk};
    for (disk::DiskNode* other : OtherCopies(disk)) {
        if (!disk.IsDirty() && !other->IsDirty()) other->TakeRecord(disk.ToRecord());
        copies.push_back(other);
    }
    for (const disk::DiskNode* copy : copies)
        for (ViewDiskDlg* view : ViewsOf(*copy))
            if (!view->HasEnded()) view->ShowMailState();
}

void CloseViewDiskDialogs(const disk::DiskNode& disk) {
    for (ViewDiskDlg* view : ViewsOf(disk)) {
        if (!view->HasEnded()) view->Destroy();
    }
}

void CloseViewsOfDeletedDisks() {
    // Looked up again after each close: a view that goes may release the
    // disk objects of others.
    for (std::size_t left = OpenViews().size(); left > 0; --left) {
        const std::vector<ViewDiskDlg*>& views = OpenViews();
        const auto found = std::find_if(views.begin(), views.end(), [](ViewDiskDlg* view) {
            return view->Exists() && !view->HasEnded() && view->Disk().IsGone();
        });
        if (found == views.end()) return;
        (*found)->Destroy();
    }
}

bool IsViewDiskOpen(const disk::DiskNode& disk) { return !ViewsOf(disk).empty(); }

void InstallViewNotices() {
    disk::InstallDiskViewNotices({
        .open =
            [](disk::DiskNode& disk, std::shared_ptr<const void> keepAlive) {
                ViewDiskDlg* view = OpenViewDiskDialog(disk);
                if (view && keepAlive) view->KeepAlive(std::move(keepAlive));
            },
        .closeViewsOf = [](const disk::DiskNode& disk) { CloseViewDiskDialogs(disk); },
        .showMailStateOf = [](const disk::DiskNode& disk) { ShowMailStateOf(disk); },
    });
    tree::InstallDeletedDisksNotice([] { CloseViewsOfDeletedDisks(); });
}

}  // namespace diskview
