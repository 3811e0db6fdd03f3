#include "platform/shell/program_in_path.h"

#include "platform/shell/gio_release.h"

namespace shell {

std::string ProgramInPath(const std::string& name) {
    if (name.empty()) return {};
    std::unique_ptr<gchar, GFreeRelease> found(g_find_program_in_path(name.c_str()));
    return found ? std::string(found.get()) : std::string();
}

}  // namespace shell
