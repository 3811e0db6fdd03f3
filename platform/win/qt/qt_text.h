#pragma once
// Texts between the windowing layer and Qt. The layer's texts are bytes of
// the program's 8-bit character set; each byte maps to the Unicode character
// of the same number (Latin-1), so every byte survives the round trip, and a
// character the user types outside that range becomes '?'.

#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/win/win_types.h"

namespace win::qt {

inline QString ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToBytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QRect ToQRect(const Rect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

inline Rect FromQRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace win::qt
