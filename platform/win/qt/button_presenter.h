#pragma once
// Push buttons, check boxes, radio buttons and group boxes. A click runs
// ButtonControl::UserClick (which checks auto buttons and notifies the
// dialog); the check mark then shows the control's state, so a plain check
// box or radio button changes only when the program checks it. Radio buttons
// are not exclusive by themselves: their groups are the layer's.

#include <QAbstractButton>
#include <QPointer>

#include "platform/win/button_control.h"
#include "platform/win/qt/control_presenter.h"

namespace win::qt {

class ButtonPresenter : public ControlPresenter {
public:
    ButtonPresenter(ButtonControl& control, DialogWidget& dialog, QWidget& parent);
    ~ButtonPresenter() override;

    QWidget* Widget() const override { return widget_; }
    QWidget* FocusWidget() const override;
    // A check box or radio button whose text needs more room than its
    // rectangle takes the free room to its right (free_room.h).
    void Place() override;
    void Refresh(ControlChange what) override;

    bool IsPushButton() const { return pushButton_; }
    // Makes a push button show (or stop showing) the default frame.
    void ShowAsDefault(bool isDefault);
    // What a click does (also for Enter on a focused push button).
    void Click();

private:
    ButtonControl* Button() const;

    QPointer<QWidget> widget_;
    bool pushButton_ = false;
    bool groupBox_ = false;
};

}  // namespace win::qt
