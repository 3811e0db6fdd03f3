#include "mail/correspondent_commands.h"

#include "mail/correspondent_dialog.h"
#include "mail/select_correspondent_dialog.h"
#include "shared/low_memory.h"
#include "store/data_files.h"

namespace mail {

void RunNewCorrespondentCommand(win::Window* mainWindow) {
    if (!shared::ConfirmLowMemory()) return;
    if (store::OpenDataFile(store::DataFile::Correspondent) == store::FileState::Closed) return;
    NewCorDlg dialog(mainWindow);
    dialog.Execute();
    store::CloseDataFile(store::DataFile::Correspondent);
}

void RunEditCorrespondentsCommand(win::Window* mainWindow) {
    if (store::OpenDataFile(store::DataFile::Correspondent) == store::FileState::Closed) return;
    SelCorDlg dialog(mainWindow);
    dialog.Execute();
}

}  // namespace mail
