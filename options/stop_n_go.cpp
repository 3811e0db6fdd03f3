#include "options/stop_n_go.h"

#include <memory>

#include "platform/win/resources.h"
#include "shared/dialog_placement.h"
#include "shared/main_window.h"

namespace options {

StopNGo::StopNGo(win::Window* parent, win::StringId text) : Dialog(parent, "STOPNGO"), text_(text) {}

void StopNGo::SetupWindow() {
    SetItemText(WaitText, win::LoadString(text_).substr(0, WaitTextLimit));
    shared::DialogPlacement(*this);
}

win::WindowHandle OpenWaitBox(win::StringId text) {
    win::Dialog* box = win::CreateModeless(std::make_unique<StopNGo>(shared::TheMainWindow(), text));
    return box ? box->Handle() : win::NoWindow;
}

void CloseWaitBox(win::WindowHandle box) {
    if (auto* wait = dynamic_cast<StopNGo*>(win::FindWindow(box))) wait->Command(win::IdOk, win::Notification::Clicked);
}

}  // namespace options
