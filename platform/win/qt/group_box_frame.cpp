#include "platform/win/qt/group_box_frame.h"

#include <QPainter>
#include <algorithm>

#include "platform/win/qt/static_presenter.h"

namespace win::qt {
namespace {

// The title starts this far in from the frame's left edge, in pixels.
constexpr int kTitleIndent = 6;
constexpr int kTitlePadding = 2;

}  // namespace

GroupBoxFrame::GroupBoxFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRect GroupBoxFrame::FrameRect() const {
    const int top = fontMetrics().height() / 2;
    return QRect(0, top, width() - 1, height() - top - 1).adjusted(0, 0, -1, -1);
}

QString GroupBoxFrame::ShownTitle() const {
    const QString shown = WithoutMnemonic(title());
    const QFontMetrics metrics = fontMetrics();
    const int room = std::max(width() - 2 * (kTitleIndent + kTitlePadding), 0);
    // Measured as it is drawn: eliding to a rounded width of its own would
    // cut a title that fits.
    return metrics.horizontalAdvance(shown) <= room ? shown : metrics.elidedText(shown, Qt::ElideRight, room);
}

void GroupBoxFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = FrameRect();
    // Etched: a dark line with a light one beside it.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    const QString text = ShownTitle();
    if (text.isEmpty()) return;
    const QFontMetrics metrics = fontMetrics();
    // The title stands on the top line, which is left out behind it.
    const QRect textRect(kTitleIndent, 0, metrics.horizontalAdvance(text) + 2 * kTitlePadding, metrics.height());
    painter.fillRect(textRect, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect.adjusted(kTitlePadding, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

}  // namespace win::qt
