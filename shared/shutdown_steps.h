#pragma once
// What the parts of the program release at the orderly end (app/shutdown.h):
// each registers its work at one of the fixed places of the shutdown order.

#include <functional>

namespace shared {

// The places in the shutdown order where the parts release their state.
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

// Runs and forgets the work registered for a step (the shutdown itself).
void RunShutdownStep(ShutdownStep step);

}  // namespace shared
