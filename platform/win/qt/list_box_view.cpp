#include "platform/win/qt/list_box_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "platform/win/qt/list_box_model.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/tabbed_line_delegate.h"

namespace win::qt {

ListBoxView::ListBoxView(ListBox& list, QWidget* parent)
    : QListView(parent), list_(&list), model_(new ListBoxModel(list, this)), delegate_(new TabbedLineDelegate(*this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void ListBoxView::Detach() {
    list_ = nullptr;
    model_->Detach();
}

int ListBoxView::RowAt(const QPoint& at) const {
    const QModelIndex index = indexAt(at);
    return index.isValid() ? index.row() : ListError;
}

int ListBoxView::VisibleRows() const {
    return std::max(1, viewport()->height() / std::max(delegate_->RowHeight(), 1));
}

void ListBoxView::FollowControlCaret(bool scrollIntoView) {
    if (!list_) return;
    caret_ = list_->CaretIndex();
    if (caret_ >= list_->Count()) caret_ = ListError;
    if (scrollIntoView && caret_ != ListError) scrollTo(model_->index(caret_));
    viewport()->update();
}

void ListBoxView::UserSelects(int row, bool shift, bool control) {
    if (!list_ || row == ListError) return;
    {
        UserInputScope scope;
        list_->UserSelect(row, shift, control);
    }
    if (!list_) return;
    caret_ = row;
    scrollTo(model_->index(row));
    viewport()->update();
}

void ListBoxView::MoveCaret(int row) {
    caret_ = row;
    scrollTo(model_->index(row));
    viewport()->update();
}

void ListBoxView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton || !list_) return;
    const int row = RowAt(event->position().toPoint());
    dragRow_ = row;
    if (row == ListError) return;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (list_->Mode() == win::SelectionMode::Extended)
        UserSelects(row, shift, control);
    else
        UserSelects(row, false, false);
}

void ListBoxView::mouseMoveEvent(QMouseEvent* event) {
    if (!list_ || !event->buttons().testFlag(Qt::LeftButton) || list_->Mode() == win::SelectionMode::Multiple) return;
    const QPoint at = event->position().toPoint();
    const int row = RowAt(QPoint(std::clamp(at.x(), 0, viewport()->width() - 1), at.y()));
    if (row == ListError || row == dragRow_) return;
    dragRow_ = row;
    if (list_->Mode() == win::SelectionMode::Extended)
        UserSelects(row, true, event->modifiers().testFlag(Qt::ControlModifier));
    else
        UserSelects(row, false, false);
}

void ListBoxView::mouseReleaseEvent(QMouseEvent*) { dragRow_ = ListError; }

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !list_) return;
    const int row = RowAt(event->position().toPoint());
    if (row == ListError) return;
    {
        UserInputScope scope;
        list_->UserDoubleClick(row);
    }
    if (list_) FollowControlCaret(false);
}

void ListBoxView::keyPressEvent(QKeyEvent* event) {
    if (!list_ || list_->Count() == 0) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers held = event->modifiers();
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool control = held.testFlag(Qt::ControlModifier);
    const int last = list_->Count() - 1;
    const int from = caret_ == ListError ? -1 : caret_;
    int target = ListError;
    switch (event->key()) {
    case Qt::Key_Up: target = std::max(from - 1, 0); break;
    case Qt::Key_Down: target = std::min(from + 1, last); break;
    case Qt::Key_PageUp: target = std::max(from - (VisibleRows() - 1), 0); break;
    case Qt::Key_PageDown: target = std::min(std::max(from, 0) + VisibleRows() - 1, last); break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = last; break;
    case Qt::Key_Space: {
        const int row = from < 0 ? 0 : from;
        if (list_->Mode() == win::SelectionMode::Extended)
            UserSelects(row, shift, control);
        else
            UserSelects(row, false, false);
        return;
    }
    default: {
        const QString text = event->text();
        if (text.size() == 1 && text.front().isLetterOrNumber() && !control &&
            !held.testFlag(Qt::AltModifier)) {
            const std::string prefix(1, static_cast<char>(text.front().toLatin1()));
            const int found = list_->FindString(from, prefix);
            if (found != ListError) {
                if (list_->Mode() == win::SelectionMode::Multiple)
                    MoveCaret(found);
                else
                    UserSelects(found, false, false);
            }
            return;
        }
        event->ignore();
        return;
    }
    }
    const bool moveOnly = list_->Mode() == win::SelectionMode::Multiple ||
                          (list_->Mode() == win::SelectionMode::Extended && control && !shift);
    if (moveOnly)
        MoveCaret(target);
    else
        UserSelects(target, list_->Mode() == win::SelectionMode::Extended && shift, false);
}

void ListBoxView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    viewport()->update();
}

void ListBoxView::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace win::qt
