#pragma once
// The program's top-level (main) window: a title, a menu bar from a MENU
// resource, an accelerator table, an optional vertical scroll bar, and a
// client area the program paints. Derive the main window from it and
// override the handlers of window.h.
//
// Keyboard: a key press (UserKey) is queued as KeyDown (SystemKeyDown with
// Alt); when the queue delivers it, key accelerators are tried, then the
// typed character is queued as Char (SystemChar with Alt) and KeyDown runs:
// a KeyDown handler can take the Char out again with PeekMessage(remove).
// When the Char is delivered, character accelerators are tried (a match runs
// Command(id, FromAccelerator), unless a menu item of that command is
// disabled or grayed); otherwise Char runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/accelerator_table.h"
#include "platform/win/menu.h"
#include "platform/win/window.h"

namespace win {

// A change of the menu bar, as the backend hears of it.
struct MenuChange {
    enum class Kind { Append, Remove, State, Redraw, Replaced };
    Kind kind = Kind::Redraw;
    CommandId id = 0;
    std::string text;                             // Append
    MenuItemState state = MenuItemState::Enabled; // State
};

class FrameWindow : public Window {
public:
    FrameWindow(std::string className, std::string title);

    // Creates the window over the whole desktop with the named menu (""
    // for none) in the given state. False when the menu is missing or the
    // window exists.
    bool Create(std::string_view menuName, ShowState state = ShowState::Maximized,
                bool verticalScrollBar = true);
    std::string TranscriptName() const override { return "main"; }
    Rect ClientRect() const override;

    // ---- menu ----------------------------------------------------------------
    const Menu& MenuBar() const { return menu_; }
    void AppendMenu(CommandId id, std::string_view text);
    bool DeleteMenu(CommandId id);
    // Returns the previous state, nullopt when no item has that command.
    std::optional<MenuItemState> EnableMenuItem(CommandId id, MenuItemState state);
    // Shows changes of the bar itself (the era needed it after Append/Delete).
    void DrawMenuBar();

    // ---- accelerators --------------------------------------------------------
    // Loads the named table; false (and no table) when it is missing.
    bool LoadAccelerators(std::string_view name);
    const AcceleratorTable& Accelerators() const { return accelerators_; }

    // ---- vertical scroll bar ---------------------------------------------
    void SetScrollRange(int minimum, int maximum);
    // Sets the position, kept inside the range; returns the previous one.
    int SetScrollPos(int position);
    int ScrollPos() const { return scrollPos_; }
    int ScrollMin() const { return scrollMin_; }
    int ScrollMax() const { return scrollMax_; }
    void ShowScrollBar(bool show);
    bool IsScrollBarShown() const { return scrollShown_; }

    // ---- backends: what the user did ----------------------------------------
    // A key press in the main window (see the keyboard path above).
    void UserKey(const KeyInput& key);
    // A menu item chosen: runs Command(id, FromMenu). False (nothing runs)
    // when no item has the command or it is disabled or grayed.
    bool UserMenuCommand(CommandId id);
    // An accelerator chosen directly (the scripted "command N accel"): runs
    // Command(id, FromAccelerator). False when the table has no such
    // command; true without running it when its menu item is disabled.
    bool UserAcceleratorCommand(CommandId id);
    enum class MouseAction { LeftDown, RightDown, LeftDoubleClick };
    // A mouse button in the client area. A double click on a class without
    // double clicks is a second LeftDown.
    void UserMouse(MouseAction action, Point at, KeyState keys);
    void UserScroll(ScrollRequest request, int thumbPosition);
    // Files of the host (their paths) dropped onto the client area at `at`:
    // runs FilesDropped.
    void UserDropFiles(Point at, const std::vector<std::string>& hostPaths);
    // What a drop of files does; the default nothing.
    virtual void FilesDropped(Point at, const std::vector<std::string>& hostPaths);

    // Key and char messages: accelerators and translation (see above).
    void HandleMessage(const Message& message) override;
    // The modifiers that were held with the key message being delivered.
    Modifiers CurrentModifiers() const { return currentModifiers_; }

private:
    bool AcceleratorAllowed(CommandId id) const;
    void Announce(const MenuChange& change);

    std::string pendingClassName_;
    std::string pendingTitle_;
    Menu menu_;
    AcceleratorTable accelerators_;
    int scrollMin_ = 0;
    int scrollMax_ = 0;
    int scrollPos_ = 0;
    bool scrollShown_ = false;
    Modifiers currentModifiers_;
};

}  // namespace win
