#pragma once
// The program's resources at run time: the string table, menus, accelerator
// tables, dialog templates and images of every script the program installed
// (the build embeds resources/*.rc; see resources/README.md).

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/resource_script_parser.h"
#include "platform/win/resource_types.h"

namespace win {

class Resources {
public:
    // The process-wide set.
    static Resources& Instance();

    // Parses a script and adds what it defines. On an error nothing is
    // added and the error is returned.
    std::optional<ResourceScriptError> AddScript(std::string_view text, std::string_view fileName);
    // Adds an already parsed set (same duplicate rules).
    std::optional<ResourceScriptError> Add(ResourceSet set);
    // Forgets everything (tests).
    void Clear();

    const ResourceSet& All() const { return set_; }

    // Lookups by name ignore case; nullptr when there is none.
    const DialogTemplate* FindDialog(std::string_view name) const;
    const MenuTemplate* FindMenu(std::string_view name) const;
    const AcceleratorTableTemplate* FindAccelerators(std::string_view name) const;
    const ImageResource* FindImage(std::string_view name, ImageKind kind) const;
    // The string of a number, or nullopt when the table has none.
    std::optional<std::string> FindString(StringId id) const;

private:
    ResourceSet set_;
};

// The string-table text of a number; "" when there is none (the era's
// LoadString returned 0 characters).
std::string LoadString(StringId id);

}  // namespace win
