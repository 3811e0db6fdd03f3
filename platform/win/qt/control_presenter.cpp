#include "platform/win/qt/control_presenter.h"

#include <QWidget>
#include <algorithm>

#include "platform/win/qt/button_presenter.h"
#include "platform/win/qt/combo_box_presenter.h"
#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/edit_presenter.h"
#include "platform/win/qt/list_box_presenter.h"
#include "platform/win/qt/progress_bar_presenter.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/static_presenter.h"

namespace win::qt {

ControlPresenter::ControlPresenter(Control& control, DialogWidget& dialog)
    : control_(&control), id_(control.Id()), dialog_(dialog) {}

ControlPresenter::~ControlPresenter() = default;

QRect ControlPresenter::PlacedRect() const {
    if (!control_) return QRect();
    return dialog_.Stretched(BoundedRect(ToQRect(control_->PixelRect())), id_);
}

void ControlPresenter::Place() {
    if (control_) Widget()->setGeometry(PlacedRect());
}

QRect BoundedRect(const QRect& rect) {
    // A template may name any size up to 65535 units; a window system takes
    // far less, so sizes and places stay within a large screen's reach.
    constexpr int kLimit = 8000;
    return QRect(std::clamp(rect.left(), -kLimit, kLimit), std::clamp(rect.top(), -kLimit, kLimit),
                 std::clamp(rect.width(), 0, kLimit), std::clamp(rect.height(), 0, kLimit));
}

void ControlPresenter::RefreshAll() {
    static constexpr ControlChange kEveryPart[] = {
        ControlChange::Text,  ControlChange::Enabled,  ControlChange::Visible,          ControlChange::Checked,
        ControlChange::Lines, ControlChange::Selection, ControlChange::Limit,           ControlChange::TabStops,
        ControlChange::HorizontalExtent, ControlChange::TopIndex, ControlChange::Progress,
    };
    for (const ControlChange what : kEveryPart) Refresh(what);
}

void ControlPresenter::Refresh(ControlChange what) {
    if (!control_) return;
    switch (what) {
    case ControlChange::Enabled: Widget()->setEnabled(control_->IsEnabled()); break;
    case ControlChange::Visible: Widget()->setVisible(control_->IsVisible()); break;
    default: break;
    }
}

std::unique_ptr<ControlPresenter> MakeControlPresenter(Control& control, DialogWidget& dialog, QWidget& parent) {
    if (auto* bar = dynamic_cast<ProgressBar*>(&control))
        return std::make_unique<ProgressBarPresenter>(*bar, dialog, parent);
    if (auto* edit = dynamic_cast<EditControl*>(&control)) return std::make_unique<EditPresenter>(*edit, dialog, parent);
    if (auto* list = dynamic_cast<ListBox*>(&control)) return std::make_unique<ListBoxPresenter>(*list, dialog, parent);
    if (auto* combo = dynamic_cast<ComboBox*>(&control))
        return std::make_unique<ComboBoxPresenter>(*combo, dialog, parent);
    if (auto* button = dynamic_cast<ButtonControl*>(&control))
        return std::make_unique<ButtonPresenter>(*button, dialog, parent);
    return std::make_unique<StaticPresenter>(control, dialog, parent);
}

}  // namespace win::qt
