#include "platform/win/qt/cursor_shapes.h"

#include "platform/win/qt/resource_images.h"

namespace win::qt {

QCursor CursorShape(const Cursor& cursor) {
    switch (cursor.GetKind()) {
    case Cursor::Kind::Arrow: return QCursor(Qt::ArrowCursor);
    case Cursor::Kind::Wait: return QCursor(Qt::WaitCursor);
    case Cursor::Kind::Resource:
        if (auto shape = ResourceCursor(cursor.Name())) return *shape;
        return QCursor(Qt::CrossCursor);
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace win::qt
