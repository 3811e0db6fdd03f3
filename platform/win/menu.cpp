#include "platform/win/menu.h"

namespace win {
namespace {

MenuItem* FindIn(std::vector<MenuItem>& items, CommandId id) {
    for (auto& item : items) {
        if (item.isPopup) {
            if (MenuItem* found = FindIn(item.popup, id)) return found;
        } else if (!item.separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

bool RemoveFrom(std::vector<MenuItem>& items, CommandId id) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->isPopup) {
            if (RemoveFrom(it->popup, id)) return true;
        } else if (!it->separator && it->id == id) {
            items.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace

Menu::Menu(const MenuTemplate& source) {
    items_ = source.items;
}

void Menu::Append(CommandId id, std::string_view text) {
    MenuItem item;
    item.id = id;
    item.text = std::string(text);
    items_.push_back(std::move(item));
}

bool Menu::Remove(CommandId id) { return RemoveFrom(items_, id); }

std::optional<MenuItemState> Menu::SetState(CommandId id, MenuItemState state) {
    MenuItem* item = FindIn(items_, id);
    if (!item) return std::nullopt;
    const MenuItemState previous = item->state;
    item->state = state;
    return previous;
}

const MenuItem* Menu::Find(CommandId id) const { return FindIn(const_cast<std::vector<MenuItem>&>(items_), id); }

}  // namespace win
