/*
 * Looks up a message by its string id, fills in its marks, and prints it in one call so that the
 * line goes out whole.
 */
#include "command_line/messages.h"

#include <cstdio>

#include "platform/win/resources.h"
#include "shared/filled_text.h"

namespace command_line {

std::string Filled(win::StringId id, std::initializer_list<std::string_view> fills) {
    return shared::FilledText(win::LoadString(id), {fills.begin(), fills.end()});
}

void Complain(win::StringId id, std::initializer_list<std::string_view> fills) {
    std::fprintf(stderr, "diskwright: %s\n", Filled(id, fills).c_str());
}

}  // namespace command_line
