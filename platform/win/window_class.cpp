#include "platform/win/window_class.h"

#include <map>

namespace win {

WindowClass& GetWindowClass(std::string_view name) {
    static std::map<std::string, WindowClass, std::less<>> classes;
    auto found = classes.find(name);
    if (found == classes.end()) {
        WindowClass fresh;
        fresh.name = std::string(name);
        found = classes.emplace(fresh.name, std::move(fresh)).first;
    }
    return found->second;
}

}  // namespace win
