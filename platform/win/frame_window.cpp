#include "platform/win/frame_window.h"

#include "platform/win/backend.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"
#include "platform/win/window_registry.h"

namespace win {

FrameWindow::FrameWindow(std::string className, std::string title) : Window(nullptr) {
    pendingClassName_ = std::move(className);
    pendingTitle_ = std::move(title);
}

bool FrameWindow::Create(std::string_view menuName, ShowState state, bool verticalScrollBar) {
    if (Exists()) return false;
    if (!menuName.empty()) {
        const MenuTemplate* source = Resources::Instance().FindMenu(menuName);
        if (!source) return false;
        menu_ = Menu(*source);
    }
    CreateHandle(pendingClassName_);
    if (!Exists()) return false;
    SetTitle(pendingTitle_);
    SetInitialRect(CurrentBackend().DesktopRect());
    scrollShown_ = verticalScrollBar;
    ShowWindow(state);
    CurrentBackend().WindowCreated(*this);
    return true;
}

Rect FrameWindow::ClientRect() const { return CurrentBackend().FrameClientRect(*this); }

void FrameWindow::Announce(const MenuChange& change) {
    if (Exists()) CurrentBackend().MenuChanged(*this, change);
}

void FrameWindow::AppendMenu(CommandId id, std::string_view text) {
    menu_.Append(id, text);
    Announce({MenuChange::Kind::Append, id, std::string(text), MenuItemState::Enabled});
}

bool FrameWindow::DeleteMenu(CommandId id) {
    if (!menu_.Remove(id)) return false;
    Announce({MenuChange::Kind::Remove, id, {}, MenuItemState::Enabled});
    return true;
}

std::optional<MenuItemState> FrameWindow::EnableMenuItem(CommandId id, MenuItemState state) {
    const auto previous = menu_.SetState(id, state);
    if (previous) Announce({MenuChange::Kind::State, id, {}, state});
    return previous;
}

void FrameWindow::DrawMenuBar() { Announce({MenuChange::Kind::Redraw, 0, {}, MenuItemState::Enabled}); }

bool FrameWindow::LoadAccelerators(std::string_view name) {
    const AcceleratorTableTemplate* source = Resources::Instance().FindAccelerators(name);
    if (!source) {
        accelerators_ = AcceleratorTable();
        return false;
    }
    accelerators_ = AcceleratorTable(*source);
    return true;
}

void FrameWindow::SetScrollRange(int minimum, int maximum) {
    if (maximum < minimum) maximum = minimum;
    scrollMin_ = minimum;
    scrollMax_ = maximum;
    if (scrollPos_ < scrollMin_) scrollPos_ = scrollMin_;
    if (scrollPos_ > scrollMax_) scrollPos_ = scrollMax_;
    scrollShown_ = maximum > minimum;
    if (Exists()) CurrentBackend().WindowChanged(*this, WindowChange::ScrollBar);
}

int FrameWindow::SetScrollPos(int position) {
    const int previous = scrollPos_;
    if (position < scrollMin_) position = scrollMin_;
    if (position > scrollMax_) position = scrollMax_;
    scrollPos_ = position;
    if (Exists() && previous != position) CurrentBackend().WindowChanged(*this, WindowChange::ScrollBar);
    return previous;
}

void FrameWindow::ShowScrollBar(bool show) {
    if (scrollShown_ == show) return;
    scrollShown_ = show;
    if (Exists()) CurrentBackend().WindowChanged(*this, WindowChange::ScrollBar);
}

void FrameWindow::UserKey(const KeyInput& key) {
    const MessageNumber number = key.modifiers.alt ? message::SystemKeyDown : message::KeyDown;
    Post(number, static_cast<std::uint16_t>(key.key),
         KeyLongParam(key.scanCode, key.character, key.modifiers.shift, key.modifiers.control, key.modifiers.alt));
}

bool FrameWindow::UserMenuCommand(CommandId id) {
    const MenuItem* item = menu_.Find(id);
    if (!item || item->state != MenuItemState::Enabled) return false;
    detail::HandlerScope scope;
    Command(id, Notification::FromMenu);
    return true;
}

bool FrameWindow::UserAcceleratorCommand(CommandId id) {
    if (!accelerators_.HasCommand(id)) return false;
    if (!AcceleratorAllowed(id)) return true;
    detail::HandlerScope scope;
    Command(id, Notification::FromAccelerator);
    return true;
}

void FrameWindow::UserMouse(MouseAction action, Point at, KeyState keys) {
    detail::HandlerScope scope;
    switch (action) {
    case MouseAction::LeftDown: LeftButtonDown(at, keys); break;
    case MouseAction::RightDown: RightButtonDown(at, keys); break;
    case MouseAction::LeftDoubleClick:
        if (Class().doubleClicks)
            LeftDoubleClick(at, keys);
        else
            LeftButtonDown(at, keys);
        break;
    }
}

void FrameWindow::UserDropFiles(Point at, const std::vector<std::string>& hostPaths) {
    detail::HandlerScope scope;
    FilesDropped(at, hostPaths);
}

void FrameWindow::FilesDropped(Point, const std::vector<std::string>&) {}

void FrameWindow::UserScroll(ScrollRequest request, int thumbPosition) {
    detail::HandlerScope scope;
    VerticalScroll(request, thumbPosition);
}

bool FrameWindow::AcceleratorAllowed(CommandId id) const {
    const MenuItem* item = menu_.Find(id);
    return !item || item->state == MenuItemState::Enabled;
}

void FrameWindow::HandleMessage(const Message& message) {
    const bool isKeyDown = message.number == message::KeyDown || message.number == message::SystemKeyDown;
    const bool isChar = message.number == message::Char || message.number == message::SystemChar;
    if (!isKeyDown && !isChar) {
        Window::HandleMessage(message);
        return;
    }
    if (isKeyDown) currentModifiers_ = {ShiftHeld(message), ControlHeld(message), AltHeld(message)};
    if (const auto command = accelerators_.Translate(message, currentModifiers_)) {
        if (AcceleratorAllowed(*command)) Command(*command, Notification::FromAccelerator);
        return;
    }
    if (isKeyDown) {
        const char typed = TypedCharacterOf(message);
        if (typed != 0) {
            Post(message.number == message::SystemKeyDown ? message::SystemChar : message::Char,
                 static_cast<std::uint16_t>(static_cast<unsigned char>(typed)), message.longParam);
        }
        if (message.number == message::KeyDown) Window::HandleMessage(message);
        return;
    }
    if (message.number == message::Char) Window::HandleMessage(message);
}

}  // namespace win
