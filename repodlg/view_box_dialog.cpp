#include "repodlg/view_box_dialog.h"

#include "repodlg/child_lines.h"
#include "repodlg/repodlg_messages.h"
#include "store/bin_record.h"
#include "store/data_files.h"
#include "store/find_repository.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"

namespace repodlg {

ViewBoxDlg::ViewBoxDlg(tree::BoxNode& box, win::Window* caller)
    : ViewRepositoryDlg("VIEWBOXDLG", box, store::Level::Box, caller), box_(box) {}

void ViewBoxDlg::SetupWindow() {
    ViewRepositoryDlg::SetupWindow();
    if (const tree::RepositoryNode* library = box_.Parent()) {
        SetItemText(view_repository::LibraryName, library->Name());
    } else if (const auto record = store::FindLibrary(box_.LibraryId(), store::WhenNotFound::Quiet)) {
        SetItemText(view_repository::LibraryName, record->name);
    }
}

void ViewBoxDlg::LoadLines() {
    AddLinesFrom<tree::BinNode>(store::GetDataFile(store::DataFile::Bin), &store::BinRecord::boxId);
}

win::StringId ViewBoxDlg::DeletionKind() const { return message::DeletionKindBin; }

}  // namespace repodlg
