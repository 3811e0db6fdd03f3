#pragma once
// The frame window's menu bar as a QMenuBar: built from the layer's Menu,
// rebuilt when items are appended or removed, with item states shown in
// place. A grayed item is shown disabled; a disabled (not grayed) item looks
// normal but does nothing, as in the era. Choosing an item runs
// FrameWindow::UserMenuCommand; F1 in an open menu goes to the
// message-filter hook (DW_FILTER_MENU) first.

#include <QObject>
#include <QPointer>
#include <map>
#include <vector>

#include "platform/win/frame_window.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace win::qt {

class MenuBarPresenter : public QObject {
public:
    MenuBarPresenter(QMenuBar& bar, FrameWindow& window);

    void Detach() { window_ = nullptr; }
    // Shows the window's menu anew.
    void Rebuild();
    void Apply(const MenuChange& change);

    // The first action of a command (tests), nullptr when none.
    QAction* ActionOf(CommandId id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddItems(QWidget& container, const std::vector<MenuItem>& items);
    void ShowState(QAction& action, const MenuItem& item);
    void Choose(CommandId id);

    QMenuBar& bar_;
    FrameWindow* window_;
    QPointer<QObject> generation_;  // owns the actions of the current build
    std::vector<QPointer<QMenu>> menus_;
    std::multimap<CommandId, QPointer<QAction>> actions_;
};

}  // namespace win::qt
