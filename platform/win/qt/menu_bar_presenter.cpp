#include "platform/win/qt/menu_bar_presenter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/win/message_queue.h"
#include "platform/win/qt/key_translation.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {

MenuBarPresenter::MenuBarPresenter(QMenuBar& bar, FrameWindow& window) : QObject(&bar), bar_(bar), window_(&window) {}

void MenuBarPresenter::Rebuild() {
    bar_.clear();
    // Deleted later: the rebuild may run inside a handler of one of them.
    for (const QPointer<QMenu>& menu : menus_) {
        if (menu) menu->deleteLater();
    }
    if (generation_) generation_->deleteLater();
    menus_.clear();
    actions_.clear();
    generation_ = new QObject(this);
    if (window_) AddItems(bar_, window_->MenuBar().Items());
}

void MenuBarPresenter::AddItems(QWidget& container, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            auto* separator = new QAction(generation_);
            separator->setSeparator(true);
            container.addAction(separator);
            continue;
        }
        if (item.isPopup) {
            auto* menu = new QMenu(ToQString(item.text), &bar_);
            menu->installEventFilter(this);
            menus_.emplace_back(menu);
            AddItems(*menu, item.popup);
            container.addAction(menu->menuAction());
            continue;
        }
        auto* action = new QAction(ToQString(item.text), generation_);
        const CommandId id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { Choose(id); });
        ShowState(*action, item);
        container.addAction(action);
        actions_.emplace(id, action);
    }
}

void MenuBarPresenter::ShowState(QAction& action, const MenuItem& item) {
    action.setEnabled(item.state != MenuItemState::Grayed);
    action.setCheckable(item.checked);
    action.setChecked(item.checked);
}

void MenuBarPresenter::Apply(const MenuChange& change) {
    if (change.kind != MenuChange::Kind::State) {
        Rebuild();
        return;
    }
    if (!window_) return;
    const MenuItem* item = window_->MenuBar().Find(change.id);
    if (!item) return;
    const auto range = actions_.equal_range(change.id);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second) ShowState(*it->second, *item);
    }
}

QAction* MenuBarPresenter::ActionOf(CommandId id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second.data();
}

void MenuBarPresenter::Choose(CommandId id) {
    if (!window_) return;
    UserInputScope scope;
    window_->UserMenuCommand(id);
}

bool MenuBarPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && window_ && window_->Exists()) {
        const auto key = TranslateKey(*static_cast<QKeyEvent*>(event));
        if (key && key->key == Key::F1) {
            bool taken = false;
            {
                UserInputScope scope;
                taken = FilterKey(DW_FILTER_MENU, window_->Handle(), *key);
            }
            if (taken) {
                // The hook asked for help: close the menus so it can be seen.
                for (int open = 0; open < 8; ++open) {
                    QWidget* popup = QApplication::activePopupWidget();
                    if (!popup) break;
                    popup->close();
                }
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace win::qt
