#include "app/hook_binding.h"

#include "hooklib/dwlink.h"
#include "platform/shell/module_loader.h"
#include "platform/win/message_hook.h"

namespace app {
namespace {

// The first 68 characters of the directory are used, as the era's path
// buffer allowed.
constexpr std::size_t MaxDirectoryCharacters = 68;

shell::ModuleHandle g_module = 0;
dw_message_filter_proc g_filter = nullptr;

}  // namespace

bool LoadHookLibrary(const std::string& startDirectory) {
    std::string path = startDirectory.substr(0, MaxDirectoryCharacters);
    if (path.empty() || path.back() != '\\') path += '\\';
    path += "DWLINK.DLL";
    const shell::ModuleHandle module = shell::LoadLibrary(path);
    if (!shell::IsModuleHandle(module)) return false;
    g_module = module;
    return true;
}

bool InstallHook(win::WindowHandle mainWindow) {
    DWLINKINIT(mainWindow);
    const shell::Procedure procedure = shell::GetProcAddress(g_module, "DWMSGFILTER");
    if (procedure == nullptr) return false;
    // The export has the hook's signature; the loader hands it out untyped.
    g_filter = reinterpret_cast<dw_message_filter_proc>(procedure);
    dw_set_message_filter(g_filter);
    return true;
}

void ReleaseHookLibrary() {
    if (g_filter != nullptr) dw_remove_message_filter(g_filter);
    g_filter = nullptr;
    if (shell::IsModuleHandle(g_module)) shell::FreeLibrary(g_module);
    g_module = 0;
}

}  // namespace app
