#include "search/search_commands.h"

#include "search/disk_search_dialogs.h"
#include "search/mailed_search_dialog.h"
#include "search/repository_search_dialog.h"
#include "store/data_files.h"

namespace search {
namespace {

template <class Dialog>
void Run() {
    Dialog dialog;
    dialog.Execute();
}

}  // namespace

void RunSearchCommand(int command) {
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files})
        if (store::OpenDataFile(file) == store::FileState::Closed) return;
    switch (command) {
    case 208: Run<SrchByNameDlg>(); return;
    case 209: Run<SrchByCommentDlg>(); return;
    case 210: Run<SrchVolByLabelDlg>(); return;
    case 211: Run<SrchVolByFileNameDlg>(); return;
    case 212: Run<SrchVolBySpaceDlg>(); return;
    case 213: Run<SrchVolByDateDlg>(); return;
    case 214: Run<SrchForMailedDlg>(); return;
    default: return;
    }
}

}  // namespace search
