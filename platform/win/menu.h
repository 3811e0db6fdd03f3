#pragma once
// A menu bar with its popups, built from a MENU resource and changed at run
// time. Items are found by command number anywhere in the tree (the first in
// depth-first order). The frame window that owns the bar announces every
// change to the backend (see FrameWindow).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/resource_types.h"
#include "platform/win/win_types.h"

namespace win {

struct MenuItem {
    CommandId id = 0;
    std::string text;   // with its & mnemonic and "\t" shortcut text
    bool separator = false;
    MenuItemState state = MenuItemState::Enabled;
    bool checked = false;
    std::vector<MenuItem> popup;  // the items of a popup
    bool isPopup = false;
};

class Menu {
public:
    Menu() = default;
    explicit Menu(const MenuTemplate& source);

    const std::vector<MenuItem>& Items() const { return items_; }

    // Appends a command item at the end of the bar.
    void Append(CommandId id, std::string_view text);
    // Removes the first item with that command (bar or popups). False when
    // there is none.
    bool Remove(CommandId id);
    // Sets an item's state; returns the previous state, nullopt when no item
    // has that command.
    std::optional<MenuItemState> SetState(CommandId id, MenuItemState state);
    // The item of a command, nullptr when none.
    const MenuItem* Find(CommandId id) const;

private:
    std::vector<MenuItem> items_;
};

}  // namespace win
