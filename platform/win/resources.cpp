#include "platform/win/resources.h"

#include "platform/win/text_compare.h"

namespace win {
namespace {

template <class T>
const T* FindByName(const std::map<std::string, T>& map, std::string_view name) {
    const auto found = map.find(detail::UpperCase(name));
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

const ControlTemplate* DialogTemplate::FindControl(ControlId id) const {
    for (const auto& control : controls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

Resources& Resources::Instance() {
    static Resources resources;
    return resources;
}

std::optional<ResourceScriptError> Resources::AddScript(std::string_view text, std::string_view fileName) {
    auto parsed = ParseResourceScript(text, fileName);
    if (!parsed.ok) return parsed.error;
    auto error = Add(std::move(parsed.resources));
    if (error) error->fileName = std::string(fileName);
    return error;
}

std::optional<ResourceScriptError> Resources::Add(ResourceSet set) { return MergeResources(set_, std::move(set)); }

void Resources::Clear() { set_ = ResourceSet{}; }

const DialogTemplate* Resources::FindDialog(std::string_view name) const { return FindByName(set_.dialogs, name); }
const MenuTemplate* Resources::FindMenu(std::string_view name) const { return FindByName(set_.menus, name); }
const AcceleratorTableTemplate* Resources::FindAccelerators(std::string_view name) const {
    return FindByName(set_.accelerators, name);
}
const ImageResource* Resources::FindImage(std::string_view name, ImageKind kind) const {
    const ImageResource* image = FindByName(set_.images, name);
    return image && image->kind == kind ? image : nullptr;
}

std::optional<std::string> Resources::FindString(StringId id) const {
    const auto found = set_.strings.find(id);
    if (found == set_.strings.end()) return std::nullopt;
    return found->second;
}

std::string LoadString(StringId id) { return Resources::Instance().FindString(id).value_or(std::string()); }

}  // namespace win
