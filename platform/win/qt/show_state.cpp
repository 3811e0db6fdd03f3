#include "platform/win/qt/show_state.h"

#include <QWidget>

namespace win::qt {

void ShowInState(QWidget& widget, ShowState state) {
    switch (state) {
    case ShowState::Hidden: widget.hide(); break;
    case ShowState::Normal: widget.showNormal(); break;
    case ShowState::Minimized: widget.showMinimized(); break;
    case ShowState::Maximized: widget.showMaximized(); break;
    }
}

}  // namespace win::qt
