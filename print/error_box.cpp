#include "print/error_box.h"

#include "app/shell_messages.h"
#include "platform/win/resources.h"

namespace print {

void ShowErrorBox(const win::Window* owner, win::StringId text, win::BoxIcon icon) {
    win::MessageBeep();
    win::MessageBox(owner, win::LoadString(text), win::LoadString(app::message::CaptionError), win::BoxButtons::Ok,
                    icon);
}

}  // namespace print
