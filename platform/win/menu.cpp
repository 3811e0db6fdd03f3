#include "platform/win/menu.h"

namespace win {
namespace {

MenuItem FromTemplate(const MenuItemTemplate& source) {
    MenuItem item;
    item.id = source.id;
    item.text = source.text;
    item.separator = source.separator;
    item.state = source.state;
    item.checked = source.checked;
    item.isPopup = source.isPopup;
    for (const auto& child : source.popup) item.popup.push_back(FromTemplate(child));
    return item;
}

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
    for (const auto& item : source.items) items_.push_back(FromTemplate(item));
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
