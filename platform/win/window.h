#pragma once
// A window: the base of the frame (main) window and of dialogs. It has a
// 16-bit handle while it exists, a title, a place on the screen, a show state
// and virtual handlers that the layer calls. Override the handlers a class
// needs; the defaults do nothing unless said.
//
// Messages posted with PostMessage reach a window through the queue; numbers
// below 0x1000 arrive at PrivateMessage, key messages at KeyDown and Char.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/control.h"
#include "platform/win/cursor.h"
#include "platform/win/device_context.h"
#include "platform/win/keys.h"
#include "platform/win/message.h"
#include "platform/win/win_types.h"
#include "platform/win/window_class.h"

namespace win {

enum class ShowState { Hidden, Normal, Minimized, Maximized };
enum class SystemCommandKind { Minimize, Maximize, Restore, Close };

// Requests of a vertical scroll bar.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

// What changed in a window; the backend updates its presentation.
enum class WindowChange { Title, Geometry, ShowState, Enabled, ClassCursor, ScrollBar, Focus };

class Window {
public:
    explicit Window(Window* parent);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // NoWindow until the window is created and after it is destroyed.
    WindowHandle Handle() const { return handle_; }
    bool Exists() const { return handle_ != NoWindow; }
    Window* Parent() const { return parent_; }

    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);

    // The window's rectangle in screen pixels.
    Rect WindowRect() const { return rect_; }
    // Moves and sizes the window; Moved runs when the position changed.
    void MoveWindow(const Rect& rect);
    // The client area in client pixels (0, 0, width, height).
    virtual Rect ClientRect() const;

    ShowState GetShowState() const { return showState_; }
    // Shows, hides, minimises, maximises or restores (Normal) the window.
    void ShowWindow(ShowState state);

    bool IsEnabled() const { return enabled_; }
    void EnableWindow(bool enable);

    // Marks the whole client area (or a part) for repainting; with erase the
    // background is cleared first. Paint runs later, when no message waits.
    void Invalidate(bool erase);
    void InvalidateRect(const Rect& rect, bool erase);
    // Paints now what is marked.
    void UpdateWindow();

    // The window's class (shared by all windows of its name).
    WindowClass& Class() const;
    const std::string& ClassName() const { return className_; }
    // Replaces the class cursor; returns the previous one.
    Cursor SetClassCursor(const Cursor& cursor);

    // A device context for measuring text in the window's font.
    std::unique_ptr<DeviceContext> MeasuringContext() const;

    // Posts a message to this window (false when it does not exist or the
    // queue is full).
    bool Post(MessageNumber number, std::uint16_t wordParam = 0, std::int32_t longParam = 0);
    // Delivers a message at once (the era's SendMessage).
    void Send(const Message& message) { HandleMessage(message); }

    // Destroys the window: Destroyed runs, the handle is released, the
    // backend forgets it. Harmless when it does not exist.
    void Destroy();

    // The name the transcript uses: "main" for the frame window, the
    // template name for dialogs.
    virtual std::string TranscriptName() const;

    // ---- handlers -------------------------------------------------------
    // A command: a menu item (FromMenu), an accelerator (FromAccelerator) or
    // a control's notification.
    virtual void Command(CommandId id, Notification notification);
    // The window's top left corner moved (screen pixels).
    virtual void Moved(Point topLeft);
    // The system menu or a caption button asked for a change; the default
    // does it (DefaultSystemCommand).
    virtual void SystemCommand(SystemCommandKind kind);
    void DefaultSystemCommand(SystemCommandKind kind);
    // Paints the update rectangle (client pixels).
    virtual void Paint(DeviceContext& dc, const Rect& update);
    // The user (or the script) closes the window; the default destroys it.
    virtual void Close();
    // A posted message with a private number.
    virtual void PrivateMessage(MessageNumber number, std::uint16_t wordParam, std::int32_t longParam);
    virtual void KeyDown(Key key, std::uint8_t scanCode, Modifiers modifiers);
    virtual void Char(char character);
    virtual void LeftButtonDown(Point at, KeyState keys);
    virtual void RightButtonDown(Point at, KeyState keys);
    virtual void LeftDoubleClick(Point at, KeyState keys);
    virtual void VerticalScroll(ScrollRequest request, int thumbPosition);
    virtual void FontChange();
    // Runs while the window is being destroyed (its handle still valid).
    virtual void Destroyed();

    // Dispatches a queued or sent message to the handlers above.
    virtual void HandleMessage(const Message& message);

    // ---- backends: what the user did -----------------------------------
    // The user moved or sized the window: the rectangle is taken (the
    // backend is not asked to move it) and Moved runs if the corner moved.
    void UserMoveWindow(const Rect& rect);
    // The user chose Minimize, Maximize, Restore or Close on the system menu
    // or caption: runs SystemCommand (Close runs Close).
    void UserSystemCommand(SystemCommandKind kind);

protected:
    // Subclasses: take a handle, tell the backend. className "" = default.
    void CreateHandle(std::string className);
    // Sets the rectangle without notifications (before the backend knows the window).
    void SetInitialRect(const Rect& rect) { rect_ = rect; }

private:
    Window* parent_;
    WindowHandle handle_ = NoWindow;
    std::string title_;
    std::string className_;
    Rect rect_;
    ShowState showState_ = ShowState::Hidden;
    ShowState restoreState_ = ShowState::Normal;
    bool enabled_ = true;
};

// The window of a handle, nullptr when none exists.
Window* FindWindow(WindowHandle handle);

}  // namespace win
