#pragma once
// The program's one top-level window as the features see it: the owner of
// their dialogs and boxes, whose menu items they gray and whose client area
// the repository list fills. The application shell makes it (app/main_window.h
// adds its class, menu, accelerators, commands and close).
//
// F1 shows help context 1; the private message 88 (posted by DWLINK's hook
// for F1 in dialogs, boxes and menus) shows the current help context; a font
// change refreshes the shared text metrics. Paint, scroll, keys and mouse go
// to the client area given with SetClientArea.

#include <memory>
#include <string>

#include "platform/win/frame_window.h"
#include "shared/client_area.h"

namespace shared {

// The private message of a help request from the hook library.
inline constexpr win::MessageNumber HelpRequestMessage = 88;

class MainWindow : public win::FrameWindow {
public:
    MainWindow(std::string className, std::string title);
    ~MainWindow() override;

    // The client area from now on (nullptr: none; nothing is drawn).
    void SetClientArea(std::unique_ptr<ClientArea> area);
    ClientArea* GetClientArea() const { return clientArea_.get(); }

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

}  // namespace shared
