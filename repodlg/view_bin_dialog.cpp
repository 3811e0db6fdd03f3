#include "repodlg/view_bin_dialog.h"

#include "disk/disk_node.h"
#include "disk/disk_views.h"
#include "platform/win/resources.h"
#include "repodlg/child_lines.h"
#include "repodlg/repodlg_messages.h"
#include "store/data_files.h"
#include "store/find_repository.h"
#include "store/vol_record.h"
#include "tree/bin_node.h"

namespace repodlg {

ViewBinDlg::ViewBinDlg(tree::BinNode& bin, win::Window* caller)
    : ViewRepositoryDlg("VIEWBINDLG", bin, store::Level::Bin, caller), bin_(bin) {}

void ViewBinDlg::SetupWindow() {
    ViewRepositoryDlg::SetupWindow();
    if (const tree::RepositoryNode* box = bin_.Parent()) {
        SetItemText(view_repository::BoxName, box->Name());
    } else if (const auto record = store::FindBox(bin_.BoxId(), store::WhenNotFound::Quiet)) {
        SetItemText(view_repository::BoxName, record->name);
    }
    const auto library = store::FindLibrary(bin_.LibraryId(), store::WhenNotFound::Report);
    SetItemText(view_repository::LibraryName, library ? library->name : win::LoadString(message::LibraryNotFound));
}

void ViewBinDlg::LoadLines() {
    AddLinesFrom<disk::DiskNode>(store::GetDataFile(store::DataFile::Volume), &store::VolRecord::binId);
}

win::StringId ViewBinDlg::DeletionKind() const { return message::DeletionKindDisk; }

void ViewBinDlg::OpenChild(tree::RepositoryNode& child) {
    auto* disk = dynamic_cast<disk::DiskNode*>(&child);
    if (!disk) return;
    disk->SetParent(&bin_);
    disk->SetOpenedFrom(this);
    // The disk object is this dialog's: the view keeps it alive when this
    // dialog closes first, so the view's OK still saves.
    disk::OpenView(*disk, Objects());
}

}  // namespace repodlg
