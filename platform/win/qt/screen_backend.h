#pragma once
// The screen backend: every layer window gets a widget (FrameWindowWidget for
// the frame window, DialogWidget for dialogs), message boxes are
// MessageBoxWindows, and the loops are the toolkit's event processing:
//
// - Each loop (main, modal dialog, message box) processes the toolkit's
//   events, waiting for more, and after each batch "pumps": delivers the
//   layer's message queue, then paints the windows that are marked invalid.
//   A posted message schedules a pump, so it is delivered promptly even
//   while a menu or a toolkit dialog (the file chooser) runs.
// - What the user does reaches the layer through the User... calls inside a
//   UserInputScope; modal loops run inside one too. Widgets of destroyed
//   windows are hidden at once and deleted only when no such scope is open.

#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/backend.h"
#include "platform/win/qt/window_presenter.h"

class QWidget;

namespace win::qt {

class ControlPresenter;
class DialogWidget;
class FrameWindowWidget;

class ScreenBackend : public Backend {
public:
    ScreenBackend();
    ~ScreenBackend() override;

    // The installed screen backend, nullptr when another backend is in force.
    static ScreenBackend* Instance();

    // Delivers the layer's queue, then paints what is invalid.
    void Pump();
    // A pump soon, from the toolkit's event loop.
    void SchedulePump();

    // Lookups for the widgets (and tests).
    WindowPresenter* PresenterOf(WindowHandle handle) const;
    DialogWidget* DialogWidgetOf(const Window& window) const;
    FrameWindowWidget* FrameWidgetOf(const Window& window) const;
    FrameWindowWidget* MainFrameWidget() const;
    ControlPresenter* PresenterOfControl(const Control& control) const;
    // The widget a new window of `parent` should belong to (nullptr: none).
    QWidget* OwnerWidgetFor(const Window* parent) const;

    // Backend
    Rect DesktopRect() override;
    Size DialogBaseUnits(const DialogFont& font) override;
    std::unique_ptr<DeviceContext> MeasuringContext(const Window& window) override;
    Rect FrameClientRect(const FrameWindow& window) override;
    void WindowCreated(Window& window) override;
    void WindowDestroyed(Window& window) override;
    void WindowChanged(Window& window, WindowChange what) override;
    void ControlChanged(Control& control, ControlChange what) override;
    void MenuChanged(FrameWindow& window, const MenuChange& change) override;
    void Invalidate(Window& window, std::optional<Rect> rect, bool erase) override;
    void UpdateWindow(Window& window) override;
    void CursorChanged(const Cursor& current) override;
    void Beep(BeepKind kind) override;
    void RunModal(Dialog& dialog) override;
    ButtonChoice RunMessageBox(const MessageBoxRequest& request) override;
    int RunMessageLoop(FrameWindow& mainWindow) override;
    void DispatchWaiting() override;
    void MessagePosted() override;
    void QuitRequested(int exitCode) override;
    void Note(std::string_view line) override;
    [[noreturn]] void ExitProcess(int exitCode) override;

private:
    friend class UserInputScope;
    void WaitForEvents();
    void BuryWidget(QWidget* widget);
    void DeleteBuriedWidgets();
    void PaintAllInvalid();

    std::map<WindowHandle, WindowPresenter*> presenters_;
    std::vector<QPointer<QWidget>> buried_;
    QObject pumpContext_;  // queued pumps die with the backend
    WindowHandle mainWindow_ = NoWindow;
    int inputDepth_ = 0;
    bool pumpScheduled_ = false;
    bool overrideCursor_ = false;
    bool quit_ = false;
    int quitCode_ = 0;
};

// Marks a call from a widget into the layer (a click, a key, typing) or a
// modal loop: while one runs, destroyed windows' widgets are kept, since the
// toolkit may still be inside one of them or a modal window may belong to one.
class UserInputScope {
public:
    UserInputScope();
    ~UserInputScope();
    UserInputScope(const UserInputScope&) = delete;
    UserInputScope& operator=(const UserInputScope&) = delete;
};

}  // namespace win::qt
