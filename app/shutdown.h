#pragma once
// The orderly end of the program: closes the help file, removes the hook and
// frees DWLINK, lets the other parts release what they hold (in the fixed
// order below), closes the data files, writes DW.INI and ends the process
// with exit code 0. It never returns.

#include <functional>

namespace app {

[[noreturn]] void Shutdown();

// The places in the shutdown order where other parts release their state.
enum class ShutdownStep {
    FreeCorrespondents,       // after the hook library is freed
    DisposePrinter,
    DeleteBitmaps,            // before the data files are closed
    DestroyViewDiskIcons,     // after DW.INI is written
    EmptyLibraryCollection,
    DisposeRepositoryList,
};

// Registers the work of one step; several registrations of a step run in the
// order they were made. Registering the same step again is allowed.
void AtShutdown(ShutdownStep step, std::function<void()> work);

}  // namespace app
