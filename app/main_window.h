#pragma once
// The program's one top-level window: class "DiskWrgt" with the icon
// AAADWICON, title "Diskwright", maximized over the desktop with a vertical
// scroll bar, the menu DWMAIN and the accelerators DWACCEL.
//
// Commands go to DispatchCommand (command_dispatch.h); closing the window
// runs Shutdown; F1 shows help context 1; the private message 88 (posted by
// DWLINK's hook for F1 in dialogs, boxes and menus) shows the current help
// context; a font change refreshes the shared text metrics. Paint, scroll,
// keys and mouse go to the client area given with SetClientArea.

#include <memory>

#include "app/client_area.h"
#include "platform/win/frame_window.h"

namespace app {

inline constexpr const char* MainWindowClassName = "DiskWrgt";
inline constexpr const char* MainWindowIconName = "AAADWICON";
inline constexpr const char* MainMenuName = "DWMAIN";
inline constexpr const char* MainAcceleratorsName = "DWACCEL";
// The private message of a help request from the hook library.
inline constexpr win::MessageNumber HelpRequestMessage = 88;

class MainWindow : public win::FrameWindow {
public:
    MainWindow();
    ~MainWindow() override;

    // Creates the window (class, icon, title, menu, maximized, scroll bar).
    // False when the menu is missing.
    bool CreateMainWindow();
    // Loads DWACCEL; false when the table is missing.
    bool LoadMainAccelerators();

    // The client area from now on (nullptr: none; nothing is drawn).
    void SetClientArea(std::unique_ptr<ClientArea> area);
    ClientArea* GetClientArea() const { return clientArea_.get(); }

    void Command(win::CommandId id, win::Notification notification) override;
    void Close() override;
    void PrivateMessage(win::MessageNumber number, std::uint16_t wordParam, std::int32_t longParam) override;
    void KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers) override;
    void Paint(win::DeviceContext& dc, const win::Rect& update) override;
    void VerticalScroll(win::ScrollRequest request, int thumbPosition) override;
    void LeftButtonDown(win::Point at, win::KeyState keys) override;
    void RightButtonDown(win::Point at, win::KeyState keys) override;
    void LeftDoubleClick(win::Point at, win::KeyState keys) override;
    void FontChange() override;

private:
    std::unique_ptr<ClientArea> clientArea_;
};

// The one main window of the process (set while it exists); nullptr before
// start-up has made it.
MainWindow* TheMainWindow();

}  // namespace app
