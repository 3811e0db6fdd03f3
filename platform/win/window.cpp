#include "platform/win/window.h"

#include "platform/win/backend.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_registry.h"

namespace win {

Window::Window(Window* parent) : parent_(parent) {}

Window::~Window() { Destroy(); }

void Window::CreateHandle(std::string className) {
    className_ = className.empty() ? std::string("DwWindow") : std::move(className);
    handle_ = detail::RegisterWindow(*this);
}

void Window::SetTitle(std::string_view title) {
    if (title_ == title) return;
    title_ = std::string(title);
    if (Exists()) CurrentBackend().WindowChanged(*this, WindowChange::Title);
}

void Window::MoveWindow(const Rect& rect) {
    const Rect old = rect_;
    rect_ = rect;
    if (!Exists() || old == rect) return;
    CurrentBackend().WindowChanged(*this, WindowChange::Geometry);
    if (old.left != rect.left || old.top != rect.top) {
        detail::HandlerScope scope;
        Moved({rect.left, rect.top});
    }
}

void Window::UserMoveWindow(const Rect& rect) {
    const Rect old = rect_;
    rect_ = rect;
    if (Exists() && (old.left != rect.left || old.top != rect.top)) {
        detail::HandlerScope scope;
        Moved({rect.left, rect.top});
    }
}

Rect Window::ClientRect() const { return {0, 0, rect_.Width(), rect_.Height()}; }

void Window::ShowWindow(ShowState state) {
    if (showState_ == state) return;
    if (state == ShowState::Minimized && showState_ != ShowState::Hidden) restoreState_ = showState_;
    showState_ = state;
    if (Exists()) CurrentBackend().WindowChanged(*this, WindowChange::ShowState);
}

void Window::EnableWindow(bool enable) {
    if (enabled_ == enable) return;
    enabled_ = enable;
    if (Exists()) CurrentBackend().WindowChanged(*this, WindowChange::Enabled);
}

void Window::Invalidate(bool erase) {
    if (Exists()) CurrentBackend().Invalidate(*this, std::nullopt, erase);
}

void Window::InvalidateRect(const Rect& rect, bool erase) {
    if (Exists()) CurrentBackend().Invalidate(*this, rect, erase);
}

void Window::UpdateWindow() {
    if (Exists()) CurrentBackend().UpdateWindow(*this);
}

WindowClass& Window::Class() const { return GetWindowClass(className_); }

Cursor Window::SetClassCursor(const Cursor& cursor) {
    WindowClass& windowClass = Class();
    Cursor previous = windowClass.cursor;
    windowClass.cursor = cursor;
    if (Exists() && !(previous == cursor)) CurrentBackend().WindowChanged(*this, WindowChange::ClassCursor);
    return previous;
}

std::unique_ptr<DeviceContext> Window::MeasuringContext() const { return CurrentBackend().MeasuringContext(*this); }

bool Window::Post(MessageNumber number, std::uint16_t wordParam, std::int32_t longParam) {
    return PostMessage(handle_, number, wordParam, longParam);
}

void Window::Destroy() {
    if (!Exists()) return;
    // A layer-owned dialog is deleted when this scope closes, after the last use of this.
    detail::HandlerScope scope;
    Destroyed();
    CurrentBackend().WindowDestroyed(*this);
    MessageQueue::Instance().DiscardFor(handle_);
    detail::UnregisterWindow(handle_);
    handle_ = NoWindow;
    showState_ = ShowState::Hidden;
}

std::string Window::TranscriptName() const { return className_; }

void Window::Command(CommandId, Notification) {}
void Window::Moved(Point) {}
void Window::SystemCommand(SystemCommandKind kind) { DefaultSystemCommand(kind); }

void Window::DefaultSystemCommand(SystemCommandKind kind) {
    switch (kind) {
    case SystemCommandKind::Minimize: ShowWindow(ShowState::Minimized); break;
    case SystemCommandKind::Maximize: ShowWindow(ShowState::Maximized); break;
    case SystemCommandKind::Restore:
        ShowWindow(showState_ == ShowState::Minimized ? restoreState_ : ShowState::Normal);
        break;
    case SystemCommandKind::Close: Close(); break;
    }
}

void Window::UserSystemCommand(SystemCommandKind kind) {
    detail::HandlerScope scope;
    SystemCommand(kind);
}

void Window::Paint(DeviceContext&, const Rect&) {}
void Window::Close() { Destroy(); }
void Window::PrivateMessage(MessageNumber, std::uint16_t, std::int32_t) {}
void Window::KeyDown(Key, std::uint8_t, Modifiers) {}
void Window::Char(char) {}
void Window::LeftButtonDown(Point, KeyState) {}
void Window::RightButtonDown(Point, KeyState) {}
void Window::LeftDoubleClick(Point, KeyState) {}
void Window::VerticalScroll(ScrollRequest, int) {}
void Window::FontChange() {}
void Window::Destroyed() {}

void Window::HandleMessage(const Message& message) {
    if (message::IsPrivate(message.number)) {
        PrivateMessage(message.number, message.wordParam, message.longParam);
        return;
    }
    switch (message.number) {
    case message::KeyDown:
        KeyDown(static_cast<Key>(message.wordParam), ScanCodeOf(message),
                {ShiftHeld(message), ControlHeld(message), AltHeld(message)});
        break;
    case message::Char: Char(static_cast<char>(message.wordParam)); break;
    default: break;
    }
}

}  // namespace win
