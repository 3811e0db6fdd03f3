#include "shared/processing_halt.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "shared/main_window.h"
#include "shared/messages.h"

namespace shared {

void ReportProcessingHalt(int code) {
    win::StringId text = 0;
    if (code == GeneralHaltCode) text = message::GeneralHalt;
    else if (code == LowMemoryHaltCode) text = message::LowMemoryHalt;
    else return;
    win::MessageBeep();
    win::MessageBox(TheMainWindow(), win::LoadString(text), win::LoadString(message::CaptionError),
                    win::BoxButtons::Ok, win::BoxIcon::Stop);
}

}  // namespace shared
