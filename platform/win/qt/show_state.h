#pragma once
// Shows a top-level widget hidden, normal, minimised or maximised, as a
// layer window's show state asks.

#include "platform/win/window.h"

class QWidget;

namespace win::qt {

void ShowInState(QWidget& widget, ShowState state);

}  // namespace win::qt
