#pragma once
// Window classes by name: what windows of one class share (icon, cursor,
// double clicks, the Close item of the system menu). A class is made with
// defaults the first time its name is asked for; changing its cursor changes
// it for every window of the class.

#include <string>
#include <string_view>

#include "platform/win/cursor.h"

namespace win {

struct WindowClass {
    std::string name;
    std::string iconName;          // resource ICON name, "" for none
    Cursor cursor = Cursor::Arrow();
    bool doubleClicks = true;      // false: a second click is a second button-down
    bool noCloseItem = false;      // the system menu has no Close item
};

// The class of that name (exact case), made on first use.
WindowClass& GetWindowClass(std::string_view name);

}  // namespace win
