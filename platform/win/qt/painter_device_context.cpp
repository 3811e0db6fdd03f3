#include "platform/win/qt/painter_device_context.h"

#include <algorithm>

#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/resource_images.h"

namespace win::qt {

PainterDeviceContext::PainterDeviceContext(QPainter* painter, const QFont& font, QColor background)
    : painter_(painter), font_(font), metrics_(font), background_(background) {
    if (painter_) {
        painter_->setFont(font_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        ApplyPen();
    }
}

void PainterDeviceContext::ApplyPen() {
    if (!painter_) return;
    if (pen_.style == PenStyle::None) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(QColor(pen_.colour.red, pen_.colour.green, pen_.colour.blue));
    pen.setWidth(std::max(pen_.width, 1) == 1 ? 0 : pen_.width);
    // A flat cap leaves out the end point, as the era's lines did.
    pen.setCapStyle(Qt::FlatCap);
    switch (pen_.style) {
    case PenStyle::Solid: pen.setStyle(Qt::SolidLine); break;
    case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case PenStyle::None: break;
    }
    painter_->setPen(pen);
}

void PainterDeviceContext::DrawBitmap(const Bitmap& bitmap, Point at) {
    if (!painter_ || !bitmap.IsValid()) return;
    painter_->drawImage(QPoint(at.x, at.y), BitmapImage(bitmap));
}

Pen PainterDeviceContext::SelectPen(const Pen& pen) {
    const Pen previous = pen_;
    pen_ = pen;
    ApplyPen();
    return previous;
}

void PainterDeviceContext::MoveTo(Point to) { position_ = QPoint(to.x, to.y); }

void PainterDeviceContext::LineTo(Point to) {
    const QPoint target(to.x, to.y);
    if (painter_ && target != position_ && pen_.style != PenStyle::None) painter_->drawLine(position_, target);
    position_ = target;
}

void PainterDeviceContext::TextOut(Point at, std::string_view text) {
    if (!painter_ || text.empty()) return;
    const QString shown = ToQString(text);
    const QRect cell(at.x, at.y, metrics_.horizontalAdvance(shown), metrics_.height());
    painter_->fillRect(cell, background_);
    const QPen previous = painter_->pen();
    painter_->setPen(Qt::black);
    painter_->drawText(QPoint(at.x, at.y + metrics_.ascent()), shown);
    painter_->setPen(previous);
}

void PainterDeviceContext::InvertRect(const Rect& rect) {
    if (!painter_ || rect.IsEmpty()) return;
    const QPainter::CompositionMode previous = painter_->compositionMode();
    painter_->setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_->fillRect(ToQRect(rect), Qt::black);
    painter_->setCompositionMode(previous);
}

void PainterDeviceContext::EraseRect(const Rect& rect) {
    if (!painter_ || rect.IsEmpty()) return;
    painter_->fillRect(ToQRect(rect), background_);
}

TextMetrics PainterDeviceContext::GetTextMetrics() const {
    TextMetrics result;
    result.ascent = metrics_.ascent();
    result.descent = metrics_.descent();
    result.height = metrics_.height();
    const QFontInfo info(font_);
    const int em = info.pixelSize();
    result.internalLeading = std::max(0, result.height - em);
    result.externalLeading = std::max(0, metrics_.leading());
    result.averageCharWidth = std::max(1, metrics_.averageCharWidth());
    result.maxCharWidth = std::max(result.averageCharWidth, metrics_.maxWidth());
    return result;
}

Size PainterDeviceContext::GetTextExtent(std::string_view text) const {
    return {metrics_.horizontalAdvance(ToQString(text)), metrics_.height()};
}

}  // namespace win::qt
