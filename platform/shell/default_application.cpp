#include "platform/shell/default_application.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/dos/dos.h"
#include "platform/dos/host_location.h"
#include "platform/shell/entry_command.h"
#include "platform/shell/gio_release.h"
#include "platform/shell/program_in_path.h"
#include "platform/shell/terminal_program.h"

namespace shell {
namespace {

bool MarkedForTerminal(GAppInfo* application) {
    return G_IS_DESKTOP_APP_INFO(application) &&
           g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(application), "Terminal");
}

}  // namespace

std::string ApplicationForType(const std::string& contentType) {
    std::unique_ptr<GAppInfo, GObjectRelease> preferred(g_app_info_get_default_for_type(contentType.c_str(), FALSE));
    std::unique_ptr<GList, GListRelease> others(g_app_info_get_all_for_type(contentType.c_str()));
    std::vector<GAppInfo*> candidates;
    if (preferred) candidates.push_back(preferred.get());
    for (GList* item = others.get(); item; item = item->next) candidates.push_back(G_APP_INFO(item->data));

    const bool terminalThere = !TerminalCommand().empty();
    for (GAppInfo* application : candidates) {
        if (MarkedForTerminal(application) && !terminalThere) continue;
        if (!EntryTakesTheFileAlone(application)) continue;
        if (std::string program = EntryProgram(application); !program.empty()) return program;
    }
    return {};
}

std::string DosPathOfHostProgram(const std::string& executable) {
    const std::string found = ProgramInPath(executable);
    if (found.empty()) return {};
    dos::DosPath path;
    if (!dos::FindDosPathOfHostPath(found, dos::MaxPathLength, path)) return {};
    const std::string full = path.Full();
    return full.size() <= dos::MaxPathLength ? full : std::string();
}

std::string DefaultTextEditor() {
    const std::string program = ApplicationForType("text/plain");
    return program.empty() ? std::string() : DosPathOfHostProgram(program);
}

}  // namespace shell
