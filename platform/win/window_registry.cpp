#include "platform/win/window_registry.h"

#include <map>

#include "platform/win/dialog.h"
#include "platform/win/window.h"

namespace win {
namespace detail {
namespace {

constexpr WindowHandle kFirstHandle = 0x0101;

struct Registry {
    std::map<WindowHandle, Window*> windows;
    WindowHandle next = kFirstHandle;
    int handlerDepth = 0;
    std::vector<Dialog*> buried;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void DeleteBuried() {
    auto& registry = TheRegistry();
    while (!registry.buried.empty()) {
        Dialog* dialog = registry.buried.back();
        registry.buried.pop_back();
        delete dialog;
    }
}

}  // namespace

WindowHandle RegisterWindow(Window& window) {
    auto& registry = TheRegistry();
    for (int tries = 0; tries < 0x10000; ++tries) {
        const WindowHandle handle = registry.next;
        registry.next = registry.next == 0xFFFF ? kFirstHandle : static_cast<WindowHandle>(registry.next + 1);
        if (!registry.windows.count(handle)) {
            registry.windows.emplace(handle, &window);
            return handle;
        }
    }
    return NoWindow;
}

void UnregisterWindow(WindowHandle handle) { TheRegistry().windows.erase(handle); }

std::vector<Window*> LiveWindows() {
    std::vector<Window*> out;
    for (const auto& [handle, window] : TheRegistry().windows) out.push_back(window);
    return out;
}

void BuryDialog(Dialog* dialog) {
    TheRegistry().buried.push_back(dialog);
    if (TheRegistry().handlerDepth == 0) DeleteBuried();
}

HandlerScope::HandlerScope() { ++TheRegistry().handlerDepth; }

HandlerScope::~HandlerScope() {
    if (--TheRegistry().handlerDepth == 0) DeleteBuried();
}

}  // namespace detail

Window* FindWindow(WindowHandle handle) {
    const auto& windows = detail::TheRegistry().windows;
    const auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second;
}

}  // namespace win
