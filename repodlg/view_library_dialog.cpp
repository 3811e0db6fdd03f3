#include "repodlg/view_library_dialog.h"

#include "repodlg/child_lines.h"
#include "repodlg/repodlg_messages.h"
#include "store/box_record.h"
#include "store/data_files.h"
#include "tree/box_node.h"
#include "tree/lib_node.h"

namespace repodlg {

ViewLibDlg::ViewLibDlg(tree::LibNode& library, win::Window* caller)
    : ViewRepositoryDlg("VIEWLIBDLG", library, store::Level::Library, caller) {}

void ViewLibDlg::LoadLines() {
    AddLinesFrom<tree::BoxNode>(store::GetDataFile(store::DataFile::Box), &store::BoxRecord::libraryId);
}

win::StringId ViewLibDlg::DeletionKind() const { return message::DeletionKindBox; }

void ViewLibDlg::RefreshCaller(win::Window&) {}

}  // namespace repodlg
