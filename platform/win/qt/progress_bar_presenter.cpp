#include "platform/win/qt/progress_bar_presenter.h"

#include <QProgressBar>
#include <algorithm>
#include <climits>

namespace win::qt {

ProgressBarPresenter::ProgressBarPresenter(ProgressBar& control, DialogWidget& dialog, QWidget& parent)
    : ControlPresenter(control, dialog), bar_(new QProgressBar(&parent)) {
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->setTextVisible(false);
    bar_->setRange(0, 0);
    bar_->setValue(0);
}

ProgressBarPresenter::~ProgressBarPresenter() = default;

QWidget* ProgressBarPresenter::Widget() const { return bar_; }

void ProgressBarPresenter::Refresh(ControlChange what) {
    auto* control = dynamic_cast<ProgressBar*>(GetControl());
    if (!control || !bar_) return;
    if (what != ControlChange::Progress) {
        ControlPresenter::Refresh(what);
        return;
    }
    // A total of 0 shows an empty bar, not Qt's busy one.
    const int total = int(std::min<std::uint32_t>(std::max<std::uint32_t>(control->Total(), 1), INT_MAX));
    bar_->setRange(0, total);
    bar_->setValue(int(std::min<std::uint32_t>(control->Done(), std::uint32_t(total))));
}

}  // namespace win::qt
