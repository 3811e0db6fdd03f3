#pragma once
// Inside the layer: the table of live windows by handle, the depth of calls
// into the program's handlers, and the modeless dialogs waiting to be deleted
// once no handler runs.

#include <memory>
#include <vector>

#include "platform/win/win_types.h"

namespace win {

class Window;
class Dialog;

namespace detail {

// Gives a window a free handle (never 0); NoWindow when all are taken.
WindowHandle RegisterWindow(Window& window);
void UnregisterWindow(WindowHandle handle);
std::vector<Window*> LiveWindows();

// Keeps a destroyed layer-owned dialog until no program handler runs.
void BuryDialog(Dialog* dialog);

// Marks a call into the program's handlers; when the outermost one returns,
// buried dialogs are deleted.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

}  // namespace detail
}  // namespace win
