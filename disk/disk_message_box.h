#pragma once
// The message boxes of disk cataloguing: texts and captions from the string
// table, a default beep right before the box unless the caller says not.

#include <string_view>

#include "platform/win/message_box.h"
#include "platform/win/win_types.h"
#include "platform/win/window.h"

namespace disk {

enum class Beep { Yes, No };

// Shows `text` with the caption of string `caption`, owned by `owner`
// (nullptr: no owner), and returns the button pressed.
win::ButtonChoice ShowDiskMessage(const win::Window* owner, std::string_view text, win::StringId caption,
                                  win::BoxButtons buttons, win::BoxIcon icon, Beep beep = Beep::Yes);
// The same with the text of string `text`.
win::ButtonChoice ShowDiskMessage(const win::Window* owner, win::StringId text, win::StringId caption,
                                  win::BoxButtons buttons, win::BoxIcon icon, Beep beep = Beep::Yes);

// A text of the string table with its first '#' replaced by `value`
// ("Unable to erase #" -> "Unable to erase A:\X.TXT").
std::string FillPlaceholder(win::StringId text, std::string_view value);

}  // namespace disk
