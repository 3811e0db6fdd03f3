#include "platform/win/qt/dialog_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/win/qt/qt_text.h"

namespace win::qt {
namespace {

bool IsEraDialogFace(std::string_view face) {
    static constexpr std::array<std::string_view, 6> kFaces{"helv", "ms sans serif", "ms shell dlg",
                                                            "system", "helvetica", "ms shell dlg 2"};
    std::string lower(face);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.empty() || std::find(kFaces.begin(), kFaces.end(), lower) != kFaces.end();
}

}  // namespace

QFont DialogQFont(const DialogFont& font) {
    QFont result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!IsEraDialogFace(font.face)) result.setFamily(ToQString(font.face));
    result.setPointSize(std::clamp(font.pointSize, 6, 24));
    result.setBold(false);
    result.setItalic(false);
    return result;
}

QFont WindowQFont() { return QApplication::font(); }

Size BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int width = (letters / 26 + 1) / 2;
    return {std::max(width, 1), std::max(metrics.height(), 1)};
}

}  // namespace win::qt
