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

// A live item has the same fields as the template it comes from; the menu
// changes its own copy.
using MenuItem = MenuItemTemplate;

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
