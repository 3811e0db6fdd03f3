#include "platform/win/qt/tabbed_line_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "platform/win/qt/list_box_model.h"
#include "platform/win/qt/list_box_view.h"
#include "platform/win/qt/tabbed_text.h"

namespace win::qt {

TabbedLineDelegate::TabbedLineDelegate(ListBoxView& view) : QStyledItemDelegate(&view), view_(view) {}

void TabbedLineDelegate::SetTabStops(bool useTabStops, std::vector<int> stopPixels, int defaultStep) {
    useTabStops_ = useTabStops;
    stops_ = std::move(stopPixels);
    defaultStep_ = std::max(defaultStep, 1);
}

int TabbedLineDelegate::RowHeight() const { return view_.fontMetrics().height() + 2; }

void TabbedLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool selected = index.data(ListBoxModel::SelectedRole).toBool();
    const bool enabled = view_.isEnabled();
    const QPalette& palette = view_.palette();
    const QPalette::ColorGroup group = !enabled ? QPalette::Disabled : QPalette::Active;
    painter->save();
    const QRect line = option.rect;
    if (selected) painter->fillRect(line, palette.brush(group, QPalette::Highlight));
    painter->setPen(palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(view_.font());
    const QFontMetrics metrics = view_.fontMetrics();
    const QString text = index.data(Qt::DisplayRole).toString();
    const int baseline = line.top() + (line.height() - metrics.height()) / 2 + metrics.ascent();
    const int left = line.left() + TextIndent;
    if (useTabStops_) {
        auto width = [&metrics](const QString& piece) { return metrics.horizontalAdvance(piece); };
        for (const TabbedPiece& piece : LayOutTabbedLine(text, stops_, defaultStep_, width))
            painter->drawText(QPoint(left + piece.x, baseline), piece.text);
    } else {
        QString shown = text;
        shown.replace(u'\t', u' ');
        painter->drawText(QPoint(left, baseline), shown);
    }
    if (index.row() == view_.CaretRow() && view_.hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&view_);
        focus.rect = line;
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        view_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &view_);
    }
    painter->restore();
}

QSize TabbedLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return QSize(std::max(extent_, 1), RowHeight());
}

}  // namespace win::qt
