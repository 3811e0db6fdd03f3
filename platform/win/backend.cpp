#include "platform/win/backend.h"

#include <cstdlib>

#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "platform/win/recording_device_context.h"

namespace win {
namespace {

class NullBackend : public Backend {
public:
    Rect DesktopRect() override { return {0, 0, 640, 480}; }
    Size DialogBaseUnits(const DialogFont&) override { return {6, 13}; }
    std::unique_ptr<DeviceContext> MeasuringContext(const Window&) override {
        return std::make_unique<RecordingDeviceContext>();
    }
    Rect FrameClientRect(const FrameWindow& window) override {
        const Rect r = window.WindowRect();
        return {0, 0, r.Width(), r.Height()};
    }
    void WindowCreated(Window&) override {}
    void WindowDestroyed(Window&) override {}
    void WindowChanged(Window&, WindowChange) override {}
    void ControlChanged(Control&, ControlChange) override {}
    void MenuChanged(FrameWindow&, const MenuChange&) override {}
    void Invalidate(Window&, std::optional<Rect>, bool) override {}
    void UpdateWindow(Window&) override {}
    void CursorChanged(const Cursor&) override {}
    void Beep(BeepKind) override {}
    void RunModal(Dialog&) override {}
    ButtonChoice RunMessageBox(const MessageBoxRequest& request) override {
        switch (request.buttons) {
        case BoxButtons::Ok:
        case BoxButtons::OkCancel: return ButtonChoice::Ok;
        case BoxButtons::YesNo:
        case BoxButtons::YesNoCancel: return ButtonChoice::Yes;
        case BoxButtons::RetryCancel: return ButtonChoice::Retry;
        case BoxButtons::AbortRetryIgnore: return ButtonChoice::Abort;
        }
        return ButtonChoice::Ok;
    }
    int RunMessageLoop(FrameWindow&) override { return 0; }
    void DispatchWaiting() override {}
    void MessagePosted() override {}
    void QuitRequested(int) override {}
    void Note(std::string_view) override {}
    [[noreturn]] void ExitProcess(int exitCode) override { std::exit(exitCode); }
};

std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend = MakeNullBackend();
    return backend;
}

}  // namespace

std::unique_ptr<Backend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

Backend& CurrentBackend() { return *Installed(); }

std::unique_ptr<Backend> InstallBackend(std::unique_ptr<Backend> backend) {
    if (!backend) backend = MakeNullBackend();
    std::unique_ptr<Backend> previous = std::move(Installed());
    Installed() = std::move(backend);
    return previous;
}

}  // namespace win
