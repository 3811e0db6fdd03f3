#pragma once
// The message boxes of the correspondents and the mailer: text and caption
// from the string table (or a caption of the caller's), a default beep right
// before the box.

#include <string>

#include "platform/win/message_box.h"
#include "platform/win/win_types.h"
#include "platform/win/window.h"

namespace mail {

// Shows string `text` with the caption of string `caption`, owned by
// `owner` (nullptr: no owner), and returns the button pressed.
win::ButtonChoice ShowMailMessage(const win::Window* owner, win::StringId text, win::StringId caption,
                                  win::BoxButtons buttons, win::BoxIcon icon);
// The same with a caption text of the caller's (a disk's name).
win::ButtonChoice ShowMailMessage(const win::Window* owner, win::StringId text, const std::string& caption,
                                  win::BoxButtons buttons, win::BoxIcon icon);

}  // namespace mail
