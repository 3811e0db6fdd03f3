#include "app/hook_binding.h"

namespace app {

bool LoadHookLibrary(const std::string&) { return true; }
bool InstallHook(win::WindowHandle) { return true; }
void ReleaseHookLibrary() {}

}  // namespace app
