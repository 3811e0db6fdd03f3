#pragma once
// The orderly end of the program: closes the help file, removes the hook and
// frees DWLINK, lets the other parts release what they hold (in the fixed
// order of shared/shutdown_steps.h), closes the data files, writes DW.INI and
// ends the process with exit code 0. It never returns.

namespace app {

[[noreturn]] void Shutdown();

}  // namespace app
