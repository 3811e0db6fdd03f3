#include "platform/win/qt/drive_bay.h"

#include "platform/win/qt/drive_bay_widget.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {
namespace {

DriveBayHandlers& Handlers() {
    static DriveBayHandlers handlers;
    return handlers;
}

}  // namespace

void SetDriveBayHandlers(DriveBayHandlers handlers) {
    Handlers() = std::move(handlers);
    RefreshDriveBay();
}

void RefreshDriveBay() {
    ScreenBackend* backend = ScreenBackend::Instance();
    if (!backend) return;
    if (FrameWindowWidget* frame = backend->MainFrameWidget()) frame->DriveBay().Refresh();
}

const DriveBayHandlers& CurrentDriveBayHandlers() { return Handlers(); }

}  // namespace win::qt
