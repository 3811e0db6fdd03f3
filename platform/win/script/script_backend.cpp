#include "platform/win/script/script_backend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/win/message_queue.h"
#include "platform/win/recording_device_context.h"
#include "platform/win/window_registry.h"

namespace win::script {
namespace {

DriveInsertHandler& InsertHandler() {
    static DriveInsertHandler handler;
    return handler;
}
DriveEjectHandler& EjectHandler() {
    static DriveEjectHandler handler;
    return handler;
}

constexpr int kCaptionAndMenuHeight = 38;
constexpr int kScrollBarWidth = 16;

// The actions that go to the current dialog's controls.
bool AddressesDialog(Verb verb) {
    switch (verb) {
    case Verb::Type:
    case Verb::Check:
    case Verb::Uncheck:
    case Verb::Select:
    case Verb::SelectIndex:
    case Verb::Deselect:
    case Verb::DoubleSelect:
    case Verb::Click:
    case Verb::Key: return true;
    default: return false;
    }
}

std::string MenuStateWord(MenuItemState state) {
    switch (state) {
    case MenuItemState::Enabled: return "enable";
    case MenuItemState::Disabled: return "disable";
    case MenuItemState::Grayed: return "gray";
    }
    return "enable";
}

}  // namespace

void SetDriveHandlers(DriveInsertHandler insert, DriveEjectHandler eject) {
    InsertHandler() = std::move(insert);
    EjectHandler() = std::move(eject);
}

ScriptBackend::ScriptBackend(std::vector<ScriptAction> actions, Transcript& transcript, std::string baseDirectory,
                             Ending ending)
    : actions_(std::move(actions)), transcript_(transcript), baseDirectory_(std::move(baseDirectory)), ending_(ending) {}

void ScriptBackend::End(int exitCode) {
    transcript_.Flush();
    transcript_.Seal();
    if (ending_ == Ending::ReturnToSession) throw ScriptRunEnded{exitCode};
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void ScriptBackend::Fail(const std::string& message) {
    if (current_)
        transcript_.Line("error line " + std::to_string(current_->line) + ": " + message);
    else
        transcript_.Line("error: " + message);
    End(3);
}

void ScriptBackend::ExitProcess(int exitCode) {
    transcript_.Line("exit " + std::to_string(exitCode));
    End(exitCode);
}

const std::vector<std::string>& ScriptBackend::LastPaint(WindowHandle window) const {
    static const std::vector<std::string> none;
    const auto found = lastPaint_.find(window);
    return found == lastPaint_.end() ? none : found->second;
}

Rect ScriptBackend::DesktopRect() { return {0, 0, 640, 480}; }
Size ScriptBackend::DialogBaseUnits(const DialogFont&) { return {6, 13}; }
std::unique_ptr<DeviceContext> ScriptBackend::MeasuringContext(const Window&) {
    return std::make_unique<RecordingDeviceContext>();
}

Rect ScriptBackend::FrameClientRect(const FrameWindow& window) {
    const Rect r = window.WindowRect();
    const int width = r.Width() - (window.IsScrollBarShown() ? kScrollBarWidth : 0);
    const int height = r.Height() - kCaptionAndMenuHeight;
    return {0, 0, width < 0 ? 0 : width, height < 0 ? 0 : height};
}

void ScriptBackend::WindowCreated(Window& window) {
    announced_.insert(window.Handle());
    if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
        transcript_.Line("dialog " + dialog->Name() + (dialog->IsModal() ? " open modal" : " open modeless"));
    } else if (dynamic_cast<FrameWindow*>(&window)) {
        mainWindow_ = window.Handle();
        target_ = window.Handle();
    }
}

void ScriptBackend::WindowDestroyed(Window& window) {
    invalid_.erase(window.Handle());
    if (target_ == window.Handle()) target_ = NoWindow;
    if (!announced_.erase(window.Handle())) return;
    if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
        if (dialog->HasEnded())
            transcript_.Line("dialog " + dialog->Name() + " end " + std::to_string(dialog->Result()));
        else
            transcript_.Line("dialog " + dialog->Name() + " close");
    }
    if (window.Handle() == mainWindow_) mainWindow_ = NoWindow;
}

void ScriptBackend::WindowChanged(Window&, WindowChange) {}
void ScriptBackend::ControlChanged(Control&, ControlChange) {}

void ScriptBackend::MenuChanged(FrameWindow&, const MenuChange& change) {
    switch (change.kind) {
    case MenuChange::Kind::Append:
        transcript_.Line("menu append " + std::to_string(change.id) + " " + Quote(change.text));
        break;
    case MenuChange::Kind::Remove: transcript_.Line("menu remove " + std::to_string(change.id)); break;
    case MenuChange::Kind::State:
        transcript_.Line("menu " + MenuStateWord(change.state) + " " + std::to_string(change.id));
        break;
    case MenuChange::Kind::Redraw:
    case MenuChange::Kind::Replaced: break;
    }
}

void ScriptBackend::Invalidate(Window& window, std::optional<Rect>, bool) {
    if (announced_.count(window.Handle())) invalid_.insert(window.Handle());
}

void ScriptBackend::UpdateWindow(Window& window) {
    if (!invalid_.erase(window.Handle())) return;
    RecordingDeviceContext dc;
    const Rect client = window.ClientRect();
    {
        detail::HandlerScope scope;
        window.Paint(dc, client);
    }
    lastPaint_[window.Handle()] = dc.Calls();
}

void ScriptBackend::CursorChanged(const Cursor& current) { transcript_.Line("cursor " + current.Describe()); }

void ScriptBackend::Beep(BeepKind) { transcript_.Beep(); }

void ScriptBackend::Note(std::string_view line) { transcript_.Line(line); }

void ScriptBackend::MessagePosted() {}
void ScriptBackend::QuitRequested(int exitCode) {
    quit_ = true;
    quitCode_ = exitCode;
}

void ScriptBackend::DispatchWaiting() { MessageQueue::Instance().DeliverAll(); }

void ScriptBackend::DispatchWaitingFor(Dialog& dialog) {
    Settle();
    if (next_ >= actions_.size() || !dialog.Exists()) return;
    const ScriptAction& first = actions_[next_];
    if (first.verb != Verb::Dialog || first.name != dialog.Name()) return;
    TakeAction();
    // While the program is busy the dialog is the only one that takes input,
    // as if it were modal.
    modalStack_.push_back(&dialog);
    struct Pop {
        std::vector<Dialog*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{modalStack_};
    target_ = dialog.Handle();
    while (dialog.Exists() && !dialog.HasEnded() && next_ < actions_.size() && AddressesDialog(actions_[next_].verb)) {
        Perform(*TakeAction());
        Settle();
    }
}

void ScriptBackend::Settle() {
    for (int round = 0; round < 100; ++round) {
        MessageQueue::Instance().DeliverAll();
        if (invalid_.empty()) return;
        const std::set<WindowHandle> invalid = invalid_;
        for (const WindowHandle handle : invalid) {
            if (Window* window = FindWindow(handle)) UpdateWindow(*window);
        }
        if (MessageQueue::Instance().IsEmpty() && invalid_.empty()) return;
    }
}

const ScriptAction* ScriptBackend::TakeAction() {
    if (next_ >= actions_.size()) return nullptr;
    current_ = &actions_[next_++];
    return current_;
}

Dialog* ScriptBackend::ActiveModal() const { return modalStack_.empty() ? nullptr : modalStack_.back(); }

void ScriptBackend::RunModal(Dialog& dialog) {
    modalStack_.push_back(&dialog);
    struct Pop {
        std::vector<Dialog*>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{modalStack_};
    for (;;) {
        Settle();
        if (dialog.HasEnded() || !dialog.Exists()) return;
        const ScriptAction* action = TakeAction();
        if (!action) {
            current_ = nullptr;
            Fail("the script ended while dialog " + dialog.Name() + " waits");
        }
        Perform(*action);
    }
}

ButtonChoice ScriptBackend::RunMessageBox(const MessageBoxRequest& request) {
    const bool beep = transcript_.TakeBeep();
    std::string owner = "none";
    if (Window* window = FindWindow(request.owner)) owner = window->TranscriptName();
    const std::string description = "box caption=" + Quote(request.caption) + " text=" + Quote(request.text) +
                                    " icon=" + std::string(IconWord(request.icon)) +
                                    " buttons=" + std::string(ButtonsWord(request.buttons)) +
                                    " beep=" + (beep ? "1" : "0") + " owner=" + owner;
    for (;;) {
        const ScriptAction* action = TakeAction();
        if (!action) {
            current_ = nullptr;
            Fail("the script ended while a message box waits: " + description);
        }
        if (action->verb == Verb::Key) {
            if (FilterKey(DW_FILTER_MESSAGEBOX, request.owner, action->key)) {
                MessageQueue::Instance().DeliverAll();
                continue;
            }
            Fail("a key other than the hook's does nothing in a message box; use answer (" + description + ")");
        }
        if (action->verb == Verb::Insert || action->verb == Verb::Eject) {
            // The user may swap floppies while a box asks for a disk; the box
            // still waits for its answer.
            SwapMedium(*action);
            continue;
        }
        if (action->verb != Verb::Answer) Fail("a message box waits for an answer: " + description);
        if (!ButtonsOffer(request.buttons, action->answer))
            Fail("answer " + std::string(ChoiceWord(action->answer)) + " does not fit the box: " + description);
        transcript_.Line(description + " -> " + std::string(ChoiceWord(action->answer)));
        return action->answer;
    }
}

int ScriptBackend::RunMessageLoop(FrameWindow& mainWindow) {
    for (;;) {
        Settle();
        if (quit_) return quitCode_;
        if (!mainWindow.Exists()) return 0;
        const ScriptAction* action = TakeAction();
        if (!action) {
            current_ = nullptr;
            detail::HandlerScope scope;
            mainWindow.Close();
            Settle();
            return quit_ ? quitCode_ : 0;
        }
        Perform(*action);
    }
}

FrameWindow& ScriptBackend::MainForAction(const ScriptAction& action) {
    if (Dialog* modal = ActiveModal())
        Fail("the main window does not take \"" + action.source + "\" while dialog " + modal->Name() + " runs");
    auto* main = dynamic_cast<FrameWindow*>(FindWindow(mainWindow_));
    if (!main) Fail("there is no main window for \"" + action.source + "\"");
    target_ = main->Handle();
    return *main;
}

Dialog& ScriptBackend::TargetDialog(const ScriptAction& action) {
    auto* dialog = dynamic_cast<Dialog*>(FindWindow(target_));
    if (!dialog) {
        if (Dialog* modal = ActiveModal())
            Fail("\"" + action.source + "\" names no dialog; dialog " + modal->Name() + " is up (say dialog " +
                 modal->Name() + " first)");
        Fail("\"" + action.source + "\" goes to no open dialog (say dialog NAME first)");
    }
    if (Dialog* modal = ActiveModal(); modal && modal != dialog)
        Fail("dialog " + modal->Name() + " is up, but the script addresses dialog " + dialog->Name());
    return *dialog;
}

Control& ScriptBackend::TargetControl(const ScriptAction& action) {
    Dialog& dialog = TargetDialog(action);
    Control* control = dialog.FindControl(action.id);
    if (!control) Fail("dialog " + dialog.Name() + " has no control " + std::to_string(action.id));
    return *control;
}

void ScriptBackend::SwapMedium(const ScriptAction& action) {
    if (action.verb == Verb::Eject) {
        if (!EjectHandler()) Fail("eject: the program set no drive handler");
        if (!EjectHandler()(action.drive)) Fail(std::string("eject ") + action.drive + " failed");
        return;
    }
    if (!InsertHandler()) Fail("insert: the program set no drive handler");
    std::filesystem::path path(action.text);
    if (path.is_relative()) path = std::filesystem::path(baseDirectory_) / path;
    if (!InsertHandler()(action.drive, path.lexically_normal().string()))
        Fail(std::string("insert ") + action.drive + " " + Quote(action.text) + " failed");
}

void ScriptBackend::Perform(const ScriptAction& action) {
    detail::HandlerScope scope;
    const std::string where = [&] {
        Window* w = FindWindow(target_);
        return w ? w->TranscriptName() : std::string("?");
    }();
    switch (action.verb) {
    case Verb::Dialog: {
        if (Dialog* modal = ActiveModal()) {
            if (modal->Name() != action.name)
                Fail("dialog " + action.name + " did not come; dialog " + modal->Name() + " is up");
            target_ = modal->Handle();
            return;
        }
        for (Window* window : detail::LiveWindows()) {
            auto* dialog = dynamic_cast<Dialog*>(window);
            if (dialog && !dialog->IsModal() && dialog->Name() == action.name && announced_.count(dialog->Handle())) {
                target_ = dialog->Handle();
                return;
            }
        }
        Fail("dialog " + action.name + " did not come");
    }
    case Verb::Type: {
        auto* edit = dynamic_cast<EditControl*>(&TargetControl(action));
        if (!edit) Fail("control " + std::to_string(action.id) + " of " + where + " is not an edit");
        if (!edit->UserType(action.text))
            Fail("edit " + std::to_string(action.id) + " of " + where + " is read-only, disabled or hidden");
        return;
    }
    case Verb::Check:
    case Verb::Uncheck: {
        auto* button = dynamic_cast<ButtonControl*>(&TargetControl(action));
        if (!button || !button->IsCheckable())
            Fail("control " + std::to_string(action.id) + " of " + where + " is not a check box or radio button");
        const bool want = action.verb == Verb::Check;
        if (button->IsChecked() == want) return;
        if (!want && button->IsRadio())
            Fail("radio button " + std::to_string(action.id) + " cannot be unchecked by a click; check another");
        if (!button->UserClick()) Fail("button " + std::to_string(action.id) + " of " + where + " is disabled");
        return;
    }
    case Verb::Select:
    case Verb::SelectIndex:
    case Verb::DoubleSelect: {
        Control& control = TargetControl(action);
        if (auto* list = dynamic_cast<ListBox*>(&control)) {
            int index = action.index;
            if (action.verb != Verb::SelectIndex) {
                index = ListError;
                for (int i = 0; i < list->Count(); ++i) {
                    if (list->Lines()[static_cast<std::size_t>(i)].text == action.text) {
                        index = i;
                        break;
                    }
                }
                if (index == ListError)
                    Fail("list " + std::to_string(action.id) + " of " + where + " has no line " + Quote(action.text));
            } else if (index >= list->Count()) {
                Fail("list " + std::to_string(action.id) + " of " + where + " has " + std::to_string(list->Count()) +
                     " lines, no line " + std::to_string(index));
            }
            const bool done = action.verb == Verb::DoubleSelect ? list->UserDoubleClick(index)
                                                                : list->UserAddToSelection(index);
            if (!done) Fail("list " + std::to_string(action.id) + " of " + where + " is disabled");
            return;
        }
        if (auto* combo = dynamic_cast<ComboBox*>(&control); combo && action.verb != Verb::DoubleSelect) {
            int index = action.index;
            if (action.verb == Verb::Select) {
                index = ListError;
                for (int i = 0; i < combo->Count(); ++i) {
                    if (combo->Entries()[static_cast<std::size_t>(i)].text == action.text) {
                        index = i;
                        break;
                    }
                }
                if (index == ListError)
                    Fail("drop-down list " + std::to_string(action.id) + " of " + where + " has no entry " +
                         Quote(action.text));
            } else if (index >= combo->Count()) {
                Fail("drop-down list " + std::to_string(action.id) + " has no entry " + std::to_string(index));
            }
            if (!combo->UserSelect(index)) Fail("drop-down list " + std::to_string(action.id) + " is disabled");
            return;
        }
        Fail("control " + std::to_string(action.id) + " of " + where + " is not a list");
    }
    case Verb::Deselect: {
        auto* list = dynamic_cast<ListBox*>(&TargetControl(action));
        if (!list) Fail("control " + std::to_string(action.id) + " of " + where + " is not a list box");
        if (!list->UserClearSelection()) Fail("list " + std::to_string(action.id) + " is disabled");
        return;
    }
    case Verb::Click: {
        auto* button = dynamic_cast<ButtonControl*>(&TargetControl(action));
        if (!button) Fail("control " + std::to_string(action.id) + " of " + where + " is not a button");
        if (!button->UserClick())
            Fail("button " + std::to_string(action.id) + " of " + where + " is disabled, hidden or a group box");
        return;
    }
    case Verb::Answer: Fail("answer " + std::string(ChoiceWord(action.answer)) + " but no message box is up");
    case Verb::Command: {
        FrameWindow& main = MainForAction(action);
        if (action.accelerator) {
            if (!main.UserAcceleratorCommand(action.id))
                Fail("command " + std::to_string(action.id) + " is not in the accelerator table");
        } else if (!main.UserMenuCommand(action.id)) {
            const MenuItem* item = main.MenuBar().Find(action.id);
            Fail(item ? "menu command " + std::to_string(action.id) + " is disabled or grayed"
                      : "the menu has no command " + std::to_string(action.id));
        }
        return;
    }
    case Verb::Key: {
        if (Dialog* modal = ActiveModal()) {
            modal->UserKey(action.key);
            return;
        }
        if (auto* dialog = dynamic_cast<Dialog*>(FindWindow(target_))) {
            dialog->UserKey(action.key);
            return;
        }
        MainForAction(action).UserKey(action.key);
        return;
    }
    case Verb::LeftClick:
    case Verb::RightClick:
    case Verb::DoubleClick: {
        FrameWindow& main = MainForAction(action);
        const Rect client = main.ClientRect();
        if (!client.Contains(action.at))
            Fail("the point " + std::to_string(action.at.x) + "," + std::to_string(action.at.y) +
                 " lies outside the main window's client area");
        KeyState keys = action.verb == Verb::RightClick ? key_state::RightButton : key_state::LeftButton;
        if (action.shift) keys |= key_state::Shift;
        const auto mouse = action.verb == Verb::LeftClick    ? FrameWindow::MouseAction::LeftDown
                           : action.verb == Verb::RightClick ? FrameWindow::MouseAction::RightDown
                                                             : FrameWindow::MouseAction::LeftDoubleClick;
        main.UserMouse(mouse, action.at, keys);
        return;
    }
    case Verb::Scroll: MainForAction(action).UserScroll(action.scroll, action.thumb); return;
    case Verb::Minimize:
    case Verb::Maximize:
    case Verb::Restore: {
        Dialog& dialog = TargetDialog(action);
        dialog.UserSystemCommand(action.verb == Verb::Minimize   ? SystemCommandKind::Minimize
                                 : action.verb == Verb::Maximize ? SystemCommandKind::Maximize
                                                                 : SystemCommandKind::Restore);
        return;
    }
    case Verb::Move: {
        Dialog& dialog = TargetDialog(action);
        const Rect r = dialog.WindowRect();
        dialog.UserMoveWindow(r.Offset(action.at.x - r.left, action.at.y - r.top));
        return;
    }
    case Verb::Insert:
    case Verb::Eject: SwapMedium(action); return;
    case Verb::Drop: {
        FrameWindow& main = MainForAction(action);
        if (!main.ClientRect().Contains(action.at))
            Fail("the point " + std::to_string(action.at.x) + "," + std::to_string(action.at.y) +
                 " lies outside the main window's client area");
        std::vector<std::string> paths;
        for (const std::string& text : action.paths) {
            std::filesystem::path path(text);
            if (path.is_relative()) path = std::filesystem::path(baseDirectory_) / path;
            paths.push_back(path.lexically_normal().string());
        }
        main.UserDropFiles(action.at, paths);
        return;
    }
    case Verb::Close: {
        FrameWindow& main = MainForAction(action);
        main.Close();
        return;
    }
    }
}

}  // namespace win::script
