#pragma once
// Progress bars (CONTROL of class ProgressBar): a QProgressBar without text
// that shows the share done; it never takes the focus.

#include <QPointer>

#include "platform/win/progress_bar.h"
#include "platform/win/qt/control_presenter.h"

class QProgressBar;

namespace win::qt {

class ProgressBarPresenter : public ControlPresenter {
public:
    ProgressBarPresenter(ProgressBar& control, DialogWidget& dialog, QWidget& parent);
    ~ProgressBarPresenter() override;

    QWidget* Widget() const override;
    QWidget* FocusWidget() const override { return nullptr; }
    void Refresh(ControlChange what) override;

private:
    QPointer<QProgressBar> bar_;
};

}  // namespace win::qt
