#include "platform/win/qt/qt_backend.h"

#include "platform/win/backend.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {

void Install() {
    if (ScreenBackend::Instance()) return;
    InstallBackend(std::make_unique<ScreenBackend>());
}

}  // namespace win::qt
