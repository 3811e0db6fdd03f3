#include "app/shutdown.h"

#include "app/hook_binding.h"
#include "platform/win/process.h"
#include "shared/main_window.h"
#include "shared/show_help.h"
#include "shared/shutdown_steps.h"
#include "store/data_files.h"
#include "store/settings.h"

namespace app {

void Shutdown() {
    using shared::ShutdownStep;
    const shared::MainWindow* mainWindow = shared::TheMainWindow();
    shared::ShowHelp(mainWindow ? mainWindow->Handle() : win::NoWindow, help::HelpCommand::Quit, 0);
    ReleaseHookLibrary();
    shared::RunShutdownStep(shared::ShutdownStep::FreeCorrespondents);
    shared::RunShutdownStep(shared::ShutdownStep::DisposePrinter);
    shared::RunShutdownStep(shared::ShutdownStep::DeleteBitmaps);
    store::CloseDataFiles();
    store::SaveSettings();
    shared::RunShutdownStep(shared::ShutdownStep::DestroyViewDiskIcons);
    shared::RunShutdownStep(shared::ShutdownStep::EmptyLibraryCollection);
    shared::RunShutdownStep(shared::ShutdownStep::DisposeRepositoryList);
    win::ExitProcess(0);
}

}  // namespace app
