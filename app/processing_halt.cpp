#include "app/processing_halt.h"

#include "app/main_window.h"
#include "app/shell_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"

namespace app {

void ReportProcessingHalt(int code) {
    win::StringId text = 0;
    if (code == GeneralHaltCode) text = message::GeneralHalt;
    else if (code == LowMemoryHaltCode) text = message::LowMemoryHalt;
    else return;
    win::MessageBeep();
    win::MessageBox(TheMainWindow(), win::LoadString(text), win::LoadString(message::CaptionError),
                    win::BoxButtons::Ok, win::BoxIcon::Stop);
}

}  // namespace app
