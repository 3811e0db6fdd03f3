#include "platform/shell/default_application.h"

#include <gio/gio.h>

#include <memory>

#include "platform/dos/dos.h"
#include "platform/dos/host_location.h"

namespace shell {
namespace {

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFreeRelease {
    void operator()(gchar* text) const { g_free(text); }
};

}  // namespace

std::string DosPathOfHostProgram(const std::string& executable) {
    if (executable.empty()) return {};
    std::unique_ptr<gchar, GFreeRelease> found(g_find_program_in_path(executable.c_str()));
    if (!found) return {};
    dos::DosPath path;
    if (!dos::FindDosPathOfHostPath(found.get(), dos::MaxPathLength, path)) return {};
    const std::string full = path.Full();
    return full.size() <= dos::MaxPathLength ? full : std::string();
}

std::string DefaultTextEditor() {
    std::unique_ptr<GAppInfo, GObjectRelease> application(g_app_info_get_default_for_type("text/plain", FALSE));
    if (!application) return {};
    const char* executable = g_app_info_get_executable(application.get());
    return executable ? DosPathOfHostProgram(executable) : std::string();
}

}  // namespace shell
