#include "mail/correspondent_commands.h"

#include "app/low_memory.h"
#include "mail/correspondent_dialog.h"
#include "mail/select_correspondent_dialog.h"
#include "store/data_files.h"

namespace mail {

void RunNewCorrespondentCommand(win::Window* mainWindow) {
    if (!app::ConfirmLowMemory()) return;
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
