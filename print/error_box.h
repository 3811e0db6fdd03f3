#pragma once
// The error boxes of the listings and labels: a beep, then the message in a
// box captioned "Error" with an OK button.

#include "platform/win/message_box.h"
#include "platform/win/win_types.h"

namespace win {
class Window;
}

namespace print {

void ShowErrorBox(const win::Window* owner, win::StringId text, win::BoxIcon icon = win::BoxIcon::Exclamation);

}  // namespace print
