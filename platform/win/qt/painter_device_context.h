#pragma once
// The screen's device context: paints with a QPainter in a font, on a
// background colour, with the era's rules (a line leaves out its end point,
// text is drawn black on an opaque background cell, inverting flips every
// pixel; a bitmap the resources lack draws nothing). Without a painter it
// only measures.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>

#include "platform/win/device_context.h"

namespace win::qt {

class PainterDeviceContext : public DeviceContext {
public:
    // `painter` may be nullptr: a measuring context, whose drawing calls do nothing.
    PainterDeviceContext(QPainter* painter, const QFont& font, QColor background);

    void DrawBitmap(const Bitmap& bitmap, Point at) override;
    Pen SelectPen(const Pen& pen) override;
    void MoveTo(Point to) override;
    void LineTo(Point to) override;
    void TextOut(Point at, std::string_view text) override;
    void InvertRect(const Rect& rect) override;
    void EraseRect(const Rect& rect) override;
    TextMetrics GetTextMetrics() const override;
    Size GetTextExtent(std::string_view text) const override;

private:
    void ApplyPen();

    QPainter* painter_;
    QFont font_;
    QFontMetrics metrics_;
    QColor background_;
    Pen pen_;
    QPoint position_;
};

}  // namespace win::qt
