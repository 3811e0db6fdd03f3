#pragma once
// The repository tree's message boxes: texts and captions by string number,
// each preceded by a beep unless told otherwise.

#include <string_view>

#include "platform/win/message_box.h"
#include "platform/win/win_types.h"

namespace win {
class Window;
}

namespace tree {

struct BoxText {
    win::StringId text = 0;
    win::StringId caption = 0;
    win::BoxIcon icon = win::BoxIcon::Exclamation;
    win::BoxButtons buttons = win::BoxButtons::Ok;
    bool beep = true;
};

// Shows the box owned by `owner` (nullptr: no owner); `appended` follows the
// loaded text. Returns the button pressed.
win::ButtonChoice ShowBox(const win::Window* owner, const BoxText& box, std::string_view appended = {});
// The same, owned by the main window of the repository list when there is one.
win::ButtonChoice ShowMainBox(const BoxText& box, std::string_view appended = {});

}  // namespace tree
