#pragma once
// Paints the lines of a list box: selected lines in the highlight colours
// (the selection is the control's, not the view's), tabs expanded to the
// list's tab stops when it has USETABSTOPS (else shown as a space), and the
// focus frame around the caret line while the list has the focus. Every line
// is one font height tall (plus a little air) and as wide as the list's
// horizontal extent, so a horizontal scroll covers exactly that extent.

#include <QStyledItemDelegate>
#include <vector>

namespace win::qt {

class ListBoxView;

class TabbedLineDelegate : public QStyledItemDelegate {
public:
    explicit TabbedLineDelegate(ListBoxView& view);

    void SetTabStops(bool useTabStops, std::vector<int> stopPixels, int defaultStep);
    const std::vector<int>& TabStopsInPixels() const { return stops_; }
    void SetExtent(int pixels) { extent_ = pixels; }
    int RowHeight() const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The left padding of a line's text, in pixels.
    static constexpr int TextIndent = 2;

private:
    ListBoxView& view_;
    bool useTabStops_ = false;
    std::vector<int> stops_;
    int defaultStep_ = 48;
    int extent_ = 0;
};

}  // namespace win::qt
