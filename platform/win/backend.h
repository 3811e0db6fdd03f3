#pragma once
// The seam between the windowing layer and what presents it: the screen
// backend (platform/win/qt, Qt Widgets) for users and the scripted backend
// (platform/win/script) for tests. The layer holds all state (windows,
// controls, menus, cursors, the queue); a backend shows that state, runs the
// loops, and feeds the user's actions back through the User... calls of
// Window, FrameWindow, Dialog and the control classes.
//
// The program picks the backend once at start-up, before it makes a window:
//   if (win::script::Requested()) win::script::InstallFromEnvironment();
//   else win::qt::Install();
// (script when DW_SCRIPT is set). Until then a NullBackend stands in: it
// shows nothing, answers each box with its first button and runs no loops.
//
// Rules for a backend:
// - Loops: RunModal returns once the dialog has ended, RunMessageBox once a
//   button is chosen, RunMessageLoop once the main window is destroyed or
//   PostQuitMessage was called. Each loop delivers the message queue
//   (MessageQueue::DeliverAll) whenever it waits, and paints invalid
//   windows when no message waits.
// - Keys in dialogs go through Dialog::UserKey, in the main window through
//   FrameWindow::UserKey, in an open menu through FilterKey(DW_FILTER_MENU,
//   ...), in a message box through FilterKey(DW_FILTER_MESSAGEBOX, ...): the
//   hook must see F1 everywhere. Keys are described by MakeKeyInput.
// - Never call the program back from a Changed/Created announcement; those
//   only update the presentation.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/win/control.h"
#include "platform/win/cursor.h"
#include "platform/win/device_context.h"
#include "platform/win/message_box.h"
#include "platform/win/resource_types.h"
#include "platform/win/window.h"

namespace win {

class Dialog;
class FrameWindow;
struct MenuChange;

class Backend {
public:
    virtual ~Backend() = default;

    // ---- measures ------------------------------------------------------------
    // The desktop's rectangle in screen pixels (the main window covers it).
    virtual Rect DesktopRect() = 0;
    // The dialog font's average character width and height in pixels
    // (x pixels = units * width / 4, y pixels = units * height / 8).
    virtual Size DialogBaseUnits(const DialogFont& font) = 0;
    // A context for measuring text in a window's font.
    virtual std::unique_ptr<DeviceContext> MeasuringContext(const Window& window) = 0;
    // The client area of a frame window of that window rectangle (menu bar,
    // caption and scroll bar taken off).
    virtual Rect FrameClientRect(const FrameWindow& window) = 0;

    // ---- presentation ----------------------------------------------------
    // A frame window or dialog got its handle (a dialog: its controls exist
    // and SetupWindow has run; IsModal tells which kind).
    virtual void WindowCreated(Window& window) = 0;
    // The window is being destroyed (still with its handle).
    virtual void WindowDestroyed(Window& window) = 0;
    virtual void WindowChanged(Window& window, WindowChange what) = 0;
    virtual void ControlChanged(Control& control, ControlChange what) = 0;
    virtual void MenuChanged(FrameWindow& window, const MenuChange& change) = 0;
    // Part (or all, nullopt) of a window's client area needs painting.
    virtual void Invalidate(Window& window, std::optional<Rect> rect, bool erase) = 0;
    // Paint what is invalid in the window now (calls Window::Paint).
    virtual void UpdateWindow(Window& window) = 0;
    // The current cursor changed.
    virtual void CursorChanged(const Cursor& current) = 0;
    virtual void Beep(BeepKind kind) = 0;

    // ---- loops ---------------------------------------------------------------
    // Runs a modal dialog until it has ended.
    virtual void RunModal(Dialog& dialog) = 0;
    // Shows a message box modally; returns the button chosen.
    virtual ButtonChoice RunMessageBox(const MessageBoxRequest& request) = 0;
    // The application's loop: returns the exit code when the main window
    // has been destroyed or PostQuitMessage was called.
    virtual int RunMessageLoop(FrameWindow& mainWindow) = 0;
    // Handles the user's input and the queue once, without waiting (the
    // program calls it while it waits for a program it started).
    virtual void DispatchWaiting() = 0;
    // The program is busy and lets the user act on one modeless dialog only
    // (a print run's abort dialog between pages). The screen backend handles
    // waiting input as DispatchWaiting does; the scripted one takes the
    // script's next actions when they address this dialog ("dialog NAME" and
    // the control actions after it) and leaves every other action waiting.
    virtual void DispatchWaitingFor(Dialog& dialog) {
        (void)dialog;
        DispatchWaiting();
    }
    // A message was posted; deliver it soon (the screen backend schedules a
    // DeliverAll; the scripted one delivers after each action).
    virtual void MessagePosted() = 0;
    // The loop of RunMessageLoop should end with this code.
    virtual void QuitRequested(int exitCode) = 0;

    // ---- the process -------------------------------------------------------
    // A line for the transcript of a scripted run (help calls, started
    // programs, printing); the screen backend ignores it.
    virtual void Note(std::string_view line) = 0;
    // Ends the process with an exit code (the scripted backend writes
    // "exit N" first). In-process test sessions return to the test instead.
    [[noreturn]] virtual void ExitProcess(int exitCode) = 0;
};

// The backend in force (the NullBackend until one is installed).
Backend& CurrentBackend();
// Installs a backend; returns the previous one (nullptr for the stand-in).
std::unique_ptr<Backend> InstallBackend(std::unique_ptr<Backend> backend);

// The stand-in backend: a 640 x 480 desktop, base units 6 x 13, recording
// measuring contexts, every box answered with its first button, loops that
// return at once (a modal dialog that does not end in SetupWindow ends with
// -1), ExitProcess ends the process.
std::unique_ptr<Backend> MakeNullBackend();

}  // namespace win
