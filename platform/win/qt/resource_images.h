#pragma once
// The resources' bitmaps, icons and cursors as Qt images, decoded once from
// the embedded file bytes (BMP, ICO, CUR) and kept by name. An image whose
// bytes are missing or cannot be decoded gets a plain stand-in of its size,
// so a missing file never leaves a hole or stops the program.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <optional>
#include <string_view>

#include "platform/win/bitmap.h"

namespace win::qt {

// The bitmap's picture in the size the layer reports for it.
const QImage& BitmapImage(const Bitmap& bitmap);

// The named icon's largest picture; a null pixmap when the resources lack it.
QPixmap IconPixmap(std::string_view name);
// The same as a window icon (every size the file holds).
QIcon WindowIcon(std::string_view name);

// The named program cursor with its hot spot; nullopt when the resources lack
// it or its picture cannot be decoded.
std::optional<QCursor> ResourceCursor(std::string_view name);

}  // namespace win::qt
