#include "repodlg/view_library_dialog.h"

#include "repodlg/repodlg_messages.h"
#include "store/box_record.h"
#include "store/data_files.h"
#include "store/record_reading.h"
#include "tree/box_node.h"
#include "tree/lib_node.h"

namespace repodlg {

ViewLibDlg::ViewLibDlg(tree::LibNode& library, win::Window* caller)
    : ViewRepositoryDlg("VIEWLIBDLG", library, store::Level::Library, caller) {}

void ViewLibDlg::LoadLines() {
    const std::int32_t library = node_.Identifier();
    store::ForEachRecord<store::BoxRecord>(store::GetDataFile(store::DataFile::Box),
                                           [&](const store::BoxRecord& record) {
                                               if (record.libraryId == library) AddLine(tree::BoxNode::Load(record));
                                               return true;
                                           });
}

win::StringId ViewLibDlg::DeletionKind() const { return message::DeletionKindBox; }

void ViewLibDlg::RefreshCaller(win::Window&) {}

}  // namespace repodlg
