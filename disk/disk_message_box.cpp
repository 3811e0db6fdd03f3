#include "disk/disk_message_box.h"

#include <string>

#include "platform/win/resources.h"

namespace disk {

win::ButtonChoice ShowDiskMessage(const win::Window* owner, std::string_view text, win::StringId caption,
                                  win::BoxButtons buttons, win::BoxIcon icon, Beep beep) {
    if (beep == Beep::Yes) win::MessageBeep();
    return win::MessageBox(owner, text, win::LoadString(caption), buttons, icon);
}

win::ButtonChoice ShowDiskMessage(const win::Window* owner, win::StringId text, win::StringId caption,
                                  win::BoxButtons buttons, win::BoxIcon icon, Beep beep) {
    return ShowDiskMessage(owner, win::LoadString(text), caption, buttons, icon, beep);
}

std::string FillPlaceholder(win::StringId text, std::string_view value) {
    std::string filled = win::LoadString(text);
    const std::size_t mark = filled.find('#');
    if (mark != std::string::npos) filled.replace(mark, 1, value);
    return filled;
}

}  // namespace disk
