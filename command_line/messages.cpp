#include "command_line/messages.h"

#include <cstdio>

#include "platform/win/resources.h"

namespace command_line {

std::string Filled(win::StringId id, std::initializer_list<std::string_view> fills) {
    const std::string pattern = win::LoadString(id);
    std::string out;
    auto fill = fills.begin();
    for (char c : pattern) {
        if (c == '#' && fill != fills.end())
            out += *fill++;
        else
            out.push_back(c);
    }
    return out;
}

void Complain(win::StringId id, std::initializer_list<std::string_view> fills) {
    std::fprintf(stderr, "diskwright: %s\n", Filled(id, fills).c_str());
}

}  // namespace command_line
