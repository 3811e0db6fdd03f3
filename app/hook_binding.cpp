#include "app/hook_binding.h"

#include <cstdio>

#include "hooklib/dwlink.h"
#include "platform/dos/dos.h"
#include "platform/shell/module_loader.h"
#include "platform/win/message_hook.h"

namespace app {
namespace {

// The first 68 characters of the directory are used, as the era's path
// buffer allowed.
constexpr std::size_t MaxDirectoryCharacters = 68;

shell::ModuleHandle g_module = 0;
dw_message_filter_proc g_filter = nullptr;

const char* ReasonOf(shell::ModuleHandle code) {
    switch (code) {
    case shell::load_error::FileNotFound: return "there is no such file";
    case shell::load_error::PathNotFound: return "the folder is not on any drive";
    case shell::load_error::InvalidFormat: return "the file is not a shared library for this machine";
    default: return "the system refused to load it";
    }
}

// The box the caller shows names no folder; a user who started the program
// in the wrong place learns here where it looked and how to put things right.
void ExplainOnStandardError(const std::string& dosPath, shell::ModuleHandle code) {
    const std::string hostPath = dos::HostPathOf(dosPath);
    std::fprintf(stderr,
                 "diskwright: cannot load %s%s%s%s: %s.\n"
                 "diskwright: the start directory (the current directory) must hold DWLINK.DLL, a copy of the built\n"
                 "diskwright: libDWLINK.so, and DWH3.HLP. Start the program with scripts/run.sh from a checkout, or\n"
                 "diskwright: the installed launcher diskwright, or prepare this folder with scripts/prepare-start-dir.sh.\n",
                 dosPath.c_str(), hostPath.empty() ? "" : " (", hostPath.c_str(), hostPath.empty() ? "" : ")",
                 ReasonOf(code));
}

}  // namespace

bool LoadHookLibrary(const std::string& startDirectory) {
    std::string path = startDirectory.substr(0, MaxDirectoryCharacters);
    if (path.empty() || path.back() != '\\') path += '\\';
    path += "DWLINK.DLL";
    const shell::ModuleHandle module = shell::LoadLibrary(path);
    if (!shell::IsModuleHandle(module)) {
        ExplainOnStandardError(path, module);
        return false;
    }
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
