#include "mail/mail_message_box.h"

#include "platform/win/resources.h"

namespace mail {

win::ButtonChoice ShowMailMessage(const win::Window* owner, win::StringId text, win::StringId caption,
                                  win::BoxButtons buttons, win::BoxIcon icon) {
    return ShowMailMessage(owner, text, win::LoadString(caption), buttons, icon);
}

win::ButtonChoice ShowMailMessage(const win::Window* owner, win::StringId text, const std::string& caption,
                                  win::BoxButtons buttons, win::BoxIcon icon) {
    win::MessageBeep();
    return win::MessageBox(owner, win::LoadString(text), caption, buttons, icon);
}

}  // namespace mail
