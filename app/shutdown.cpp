#include "app/shutdown.h"

#include <array>
#include <utility>
#include <vector>

#include "app/hook_binding.h"
#include "app/main_window.h"
#include "app/show_help.h"
#include "platform/win/process.h"
#include "store/data_files.h"
#include "store/settings.h"

namespace app {
namespace {

constexpr std::size_t StepCount = static_cast<std::size_t>(ShutdownStep::DisposeRepositoryList) + 1;

std::array<std::vector<std::function<void()>>, StepCount>& Registered() {
    static std::array<std::vector<std::function<void()>>, StepCount> steps;
    return steps;
}

void Run(ShutdownStep step) {
    // Taken out first: work that registers again, or a second Shutdown from
    // inside a step, must not run the same work twice.
    auto work = std::move(Registered()[static_cast<std::size_t>(step)]);
    Registered()[static_cast<std::size_t>(step)].clear();
    for (auto& item : work)
        if (item) item();
}

}  // namespace

void AtShutdown(ShutdownStep step, std::function<void()> work) {
    Registered()[static_cast<std::size_t>(step)].push_back(std::move(work));
}

void Shutdown() {
    const MainWindow* mainWindow = TheMainWindow();
    ShowHelp(mainWindow ? mainWindow->Handle() : win::NoWindow, help::HelpCommand::Quit, 0);
    ReleaseHookLibrary();
    Run(ShutdownStep::FreeCorrespondents);
    Run(ShutdownStep::DisposePrinter);
    Run(ShutdownStep::DeleteBitmaps);
    store::CloseDataFiles();
    store::SaveSettings();
    Run(ShutdownStep::DestroyViewDiskIcons);
    Run(ShutdownStep::EmptyLibraryCollection);
    Run(ShutdownStep::DisposeRepositoryList);
    win::ExitProcess(0);
}

}  // namespace app
