#pragma once
// The program's one top-level window: class "DiskWrgt" with the icon
// AAADWICON, title "Diskwright", maximized over the desktop with a vertical
// scroll bar, the menu DWMAIN and the accelerators DWACCEL.
//
// Commands go to DispatchCommand (command_dispatch.h); closing the window
// runs Shutdown. Help, paint, keys, mouse and the client area are the
// window's as the features see it (shared/main_window.h); images dropped
// onto a bin are recorded into it.

#include <string>
#include <vector>

#include "shared/main_window.h"

namespace app {

inline constexpr const char* MainWindowClassName = "DiskWrgt";
inline constexpr const char* MainWindowIconName = "AAADWICON";
inline constexpr const char* MainMenuName = "DWMAIN";
inline constexpr const char* MainAcceleratorsName = "DWACCEL";

class MainWindow : public shared::MainWindow {
public:
    MainWindow();

    // Creates the window (class, icon, title, menu, maximized, scroll bar).
    // False when the menu is missing.
    bool CreateMainWindow();
    // Loads DWACCEL; false when the table is missing.
    bool LoadMainAccelerators();

    void Command(win::CommandId id, win::Notification notification) override;
    void Close() override;
    // Floppy images dropped onto a bin are recorded into it (Record Images).
    void FilesDropped(win::Point at, const std::vector<std::string>& hostPaths) override;
};

}  // namespace app
