#include "print/error_box.h"

#include "platform/win/resources.h"
#include "shared/messages.h"

namespace print {

void ShowErrorBox(const win::Window* owner, win::StringId text, win::BoxIcon icon) {
    win::MessageBeep();
    win::MessageBox(owner, win::LoadString(text), win::LoadString(shared::message::CaptionError), win::BoxButtons::Ok,
                    icon);
}

}  // namespace print
