#include "platform/shell/associated_program.h"

#include <gio/gio.h>

#include <memory>
#include <string>

#include "platform/shell/default_application.h"
#include "platform/shell/gio_release.h"

namespace shell {
std::string FindAssociatedProgram(std::string_view fileName) {
    if (fileName.empty()) return {};
    const std::string name(fileName);
    gboolean uncertain = FALSE;
    std::unique_ptr<gchar, GFreeRelease> type(g_content_type_guess(name.c_str(), nullptr, 0, &uncertain));
    // A name that tells nothing is not associated with anything.
    if (!type || uncertain || g_content_type_is_unknown(type.get())) return {};
    return ApplicationForType(type.get());
}

}  // namespace shell
