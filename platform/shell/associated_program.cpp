#include "platform/shell/associated_program.h"

#include <gio/gio.h>

#include <memory>
#include <string>

namespace shell {
namespace {

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFreeRelease {
    void operator()(gchar* text) const { g_free(text); }
};

}  // namespace

std::string FindAssociatedProgram(std::string_view fileName) {
    if (fileName.empty()) return {};
    const std::string name(fileName);
    gboolean uncertain = FALSE;
    std::unique_ptr<gchar, GFreeRelease> type(g_content_type_guess(name.c_str(), nullptr, 0, &uncertain));
    // A name that tells nothing is not associated with anything.
    if (!type || uncertain || g_content_type_is_unknown(type.get())) return {};
    std::unique_ptr<GAppInfo, GObjectRelease> application(g_app_info_get_default_for_type(type.get(), FALSE));
    if (!application) return {};
    const char* executable = g_app_info_get_executable(application.get());
    if (!executable || !*executable) return {};
    std::unique_ptr<gchar, GFreeRelease> found(g_find_program_in_path(executable));
    return found ? std::string(found.get()) : std::string();
}

}  // namespace shell
