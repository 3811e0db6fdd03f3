#pragma once
// The pointer shape of a layer cursor: the desktop's arrow and busy shapes,
// or a program cursor from the resources (a cross hair when its picture is
// missing).

#include <QCursor>

#include "platform/win/cursor.h"

namespace win::qt {

QCursor CursorShape(const Cursor& cursor);

}  // namespace win::qt
