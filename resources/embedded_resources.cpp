#include "resources/embedded_resources.h"

#include <string_view>

#include "platform/win/resources.h"
#include "resources/embedded_data.h"

namespace resources {

std::optional<std::string> InstallEmbedded() {
    static bool installed = false;
    if (installed) return std::nullopt;
    for (const EmbeddedFile& script : EmbeddedScripts()) {
        const std::string_view text(reinterpret_cast<const char*>(script.bytes), script.size);
        auto parsed = win::ParseResourceScript(text, script.name);
        if (!parsed.ok) return parsed.error.Describe();
        for (auto& [name, image] : parsed.resources.images) {
            for (const EmbeddedFile& file : EmbeddedImages()) {
                if (image.fileName == file.name) image.data.assign(file.bytes, file.bytes + file.size);
            }
        }
        if (auto clash = win::Resources::Instance().Add(std::move(parsed.resources)))
            return std::string(script.name) + ": " + clash->message;
    }
    installed = true;
    return std::nullopt;
}

}  // namespace resources
