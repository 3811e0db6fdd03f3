#pragma once
// The scripted backend: no window appears; the actions of a script answer
// every dialog and message box, and each event becomes a transcript line:
//
//   box caption="Error" text="..." icon=stop buttons=retrycancel beep=1 owner=NEWLIBDLG -> RETRY
//   dialog NEWLIBDLG open modal | dialog VIEWVOLBLACK3DLG open modeless
//   dialog NEWLIBDLG end 1      | dialog VIEWVOLBLACK3DLG close
//   menu append 160 "Cancel Move" | menu remove 160 | menu enable 7 | menu gray 7 | menu disable 7
//   cursor wait | cursor arrow | cursor DWCROSS
//   beep
//   exit 0
// plus the lines other services note (help, exec, print).
//
// The loops pull actions: the main loop, each modal dialog's loop and each
// message box take the next action when they wait. A waiting message box takes
// insert and eject too (the user swaps floppies while a box asks for a disk)
// and then still waits for its answer; they write no line. An action that does
// not fit (a dialog that is not up, an answer without a box, any other action
// while a box waits, a disabled button, a missing control, the script ending
// while a dialog or box waits) ends the run with "error line N: ..." and exit
// code 3.
// When the script is used up in the main loop, the main window is closed as by
// "close".
//
// Measures: a 640 x 480 desktop; the main window's client area is 442 pixels
// high and 640 wide, 624 while its scroll bar shows; dialog base units 6 x 13;
// measuring contexts are RecordingDeviceContexts. Invalid windows are painted
// into a RecordingDeviceContext after each action (LastPaint shows the calls).

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win/backend.h"
#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "platform/win/script/script_action.h"
#include "platform/win/script/transcript.h"

namespace win::script {

// How insert and eject reach the drive table (the program sets them; the
// windowing layer does not know the DOS layer). Each returns false on failure.
using DriveInsertHandler = std::function<bool(char drive, const std::string& hostPath)>;
using DriveEjectHandler = std::function<bool(char drive)>;
void SetDriveHandlers(DriveInsertHandler insert, DriveEjectHandler eject);

class ScriptBackend : public Backend {
public:
    // How the run ends: the real process exits; an in-process session
    // unwinds to ScriptSession::Run.
    enum class Ending { ExitProcess, ReturnToSession };

    // `baseDirectory` resolves the relative paths of insert.
    ScriptBackend(std::vector<ScriptAction> actions, Transcript& transcript, std::string baseDirectory,
                  Ending ending);

    // Stops the run: writes "error line N: message" and ends with code 3.
    [[noreturn]] void Fail(const std::string& message);
    // Actions not yet taken.
    std::size_t ActionsLeft() const { return actions_.size() - next_; }
    // The calls of the last paint of a window.
    const std::vector<std::string>& LastPaint(WindowHandle window) const;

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
    void DispatchWaitingFor(Dialog& dialog) override;
    void MessagePosted() override;
    void QuitRequested(int exitCode) override;
    void Note(std::string_view line) override;
    [[noreturn]] void ExitProcess(int exitCode) override;

private:
    const ScriptAction* TakeAction();
    void Settle();  // deliver the queue, paint what is invalid
    void Perform(const ScriptAction& action);
    void SwapMedium(const ScriptAction& action);  // insert or eject, also while a box waits
    Dialog& TargetDialog(const ScriptAction& action);
    Control& TargetControl(const ScriptAction& action);
    FrameWindow& MainForAction(const ScriptAction& action);
    Dialog* ActiveModal() const;
    [[noreturn]] void End(int exitCode);

    std::vector<ScriptAction> actions_;
    std::size_t next_ = 0;
    const ScriptAction* current_ = nullptr;
    Transcript& transcript_;
    std::string baseDirectory_;
    Ending ending_;
    std::vector<Dialog*> modalStack_;
    WindowHandle target_ = NoWindow;
    WindowHandle mainWindow_ = NoWindow;
    std::set<WindowHandle> announced_;
    std::set<WindowHandle> invalid_;
    std::map<WindowHandle, std::vector<std::string>> lastPaint_;
    bool quit_ = false;
    int quitCode_ = 0;
};

// What an in-process session unwinds with (never reaches the program: the
// program's code must not catch everything).
struct ScriptRunEnded {
    int exitCode;
};

}  // namespace win::script
