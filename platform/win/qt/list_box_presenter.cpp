#include "platform/win/qt/list_box_presenter.h"

#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/list_box_model.h"
#include "platform/win/qt/list_box_view.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/tabbed_line_delegate.h"
#include "platform/win/qt/tabbed_text.h"

namespace win::qt {
namespace {

// The era's default distance of list-box tab stops, in dialog units.
constexpr int kDefaultTabStopUnits = 32;

}  // namespace

ListBoxPresenter::ListBoxPresenter(ListBox& control, DialogWidget& dialog, QWidget& parent)
    : ControlPresenter(control, dialog), view_(new ListBoxView(control, &parent)) {
    view_->setFocusPolicy(control.HasStyle(style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    view_->setVerticalScrollBarPolicy(control.HasStyle(style::VerticalScroll) ? Qt::ScrollBarAsNeeded
                                                                               : Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollBarPolicy(control.HasStyle(style::HorizontalScroll) ? Qt::ScrollBarAsNeeded
                                                                                   : Qt::ScrollBarAlwaysOff);
}

ListBoxPresenter::~ListBoxPresenter() = default;

QWidget* ListBoxPresenter::Widget() const { return view_; }

void ListBoxPresenter::Detach() {
    ControlPresenter::Detach();
    if (view_) view_->Detach();
}

void ListBoxPresenter::Place() {
    ListBox* list = List();
    if (!list || !view_) return;
    QRect rect = PlacedRect();
    if (!list->HasStyle(style::NoIntegralHeight)) {
        const int frame = view_->frameWidth() * 2;
        const int row = std::max(view_->Delegate().RowHeight(), 1);
        const int rows = (rect.height() - frame) / row;
        if (rows >= 1) rect.setHeight(rows * row + frame);
    }
    view_->setGeometry(rect);
}

void ListBoxPresenter::Refresh(ControlChange what) {
    ListBox* list = List();
    if (!list || !view_) return;
    switch (what) {
    case ControlChange::Lines:
        view_->Model().LinesChanged();
        view_->FollowControlCaret(false);
        break;
    case ControlChange::Selection:
        view_->Model().SelectionChanged();
        view_->FollowControlCaret(list->Mode() == win::SelectionMode::Single);
        break;
    case ControlChange::TabStops: {
        const int baseWidth = Dialog().BaseUnits().width;
        view_->Delegate().SetTabStops(list->HasStyle(style::UseTabStops), TabStopPixels(list->TabStops(), baseWidth),
                                      kDefaultTabStopUnits * baseWidth / 4);
        view_->viewport()->update();
        break;
    }
    case ControlChange::HorizontalExtent:
        view_->Delegate().SetExtent(list->HorizontalExtent());
        view_->doItemsLayout();
        break;
    case ControlChange::TopIndex:
        if (list->TopIndex() < list->Count())
            view_->scrollTo(view_->Model().index(list->TopIndex()), QAbstractItemView::PositionAtTop);
        break;
    default: ControlPresenter::Refresh(what); break;
    }
}

}  // namespace win::qt
