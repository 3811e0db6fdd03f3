#include "platform/shell/terminal_program.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/shell/entry_command.h"
#include "platform/shell/gio_release.h"
#include "platform/shell/program_in_path.h"

namespace shell {
namespace {

std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// The terminals tried, in order: the desktop-neutral ones first. Each is
// followed by what makes it run the command after it and, where it can,
// wait for that command's end.
struct KnownTerminal {
    const char* program;
    std::vector<std::string> options;
};
const std::vector<KnownTerminal>& KnownTerminals() {
    static const std::vector<KnownTerminal> terminals = {
        {"xdg-terminal-exec", {}},
        {"x-terminal-emulator", {"-e"}},
        {"gnome-terminal", {"--wait", "--"}},
        {"konsole", {"-e"}},
        {"xfce4-terminal", {"-x"}},
        {"mate-terminal", {"-x"}},
        {"lxterminal", {"-e"}},
        {"xterm", {"-e"}},
    };
    return terminals;
}

}  // namespace

bool NeedsTerminal(const std::string& hostProgram) {
    const std::string wanted = RealPath(hostProgram);
    if (wanted.empty()) return false;
    std::unique_ptr<GList, GListRelease> all(g_app_info_get_all());
    // An entry that starts the program by this very path decides; one that
    // starts it through a link only when it needs a terminal (vim and gvim
    // may both lead to vim.gtk3).
    bool throughLink = false;
    for (GList* item = all.get(); item; item = item->next) {
        if (!G_IS_DESKTOP_APP_INFO(item->data)) continue;
        auto* application = G_DESKTOP_APP_INFO(item->data);
        const bool terminal = g_desktop_app_info_get_boolean(application, "Terminal");
        const std::string program = EntryProgram(G_APP_INFO(application));
        if (program.empty()) continue;
        if (program == hostProgram) return terminal;
        if (terminal && RealPath(program) == wanted) throughLink = true;
    }
    return throughLink;
}

std::vector<std::string> TerminalCommand() {
    for (const KnownTerminal& terminal : KnownTerminals()) {
        const std::string program = ProgramInPath(terminal.program);
        if (program.empty()) continue;
        std::vector<std::string> command{program};
        command.insert(command.end(), terminal.options.begin(), terminal.options.end());
        return command;
    }
    return {};
}

std::vector<std::string> CommandForProgram(const std::string& hostProgram, const std::vector<std::string>& arguments) {
    std::vector<std::string> command;
    if (NeedsTerminal(hostProgram)) {
        command = TerminalCommand();
        if (command.empty()) return {};
    }
    command.push_back(hostProgram);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace shell
