#pragma once
// Push buttons, check boxes, radio buttons and group boxes. An auto check box
// toggles on a click; an auto radio button is checked by a click and unchecks
// the other radio buttons of its group (the controls from one with the GROUP
// style up to the next one with it, in template order).

#include "platform/win/control.h"

namespace win {

class ButtonControl : public Control {
public:
    using Control::Control;

    bool IsPushButton() const {
        return Kind() == ControlKind::PushButton || Kind() == ControlKind::DefaultPushButton;
    }
    bool IsDefault() const { return Kind() == ControlKind::DefaultPushButton; }
    bool IsCheckable() const;  // check boxes and radio buttons
    bool IsRadio() const {
        return Kind() == ControlKind::RadioButton || Kind() == ControlKind::AutoRadioButton;
    }

    bool IsChecked() const { return checked_; }
    // Sets the check as the program does (no notification; radio groups are
    // not touched: use Dialog::CheckRadioButton for that).
    void SetChecked(bool checked);

    // Backends: the user clicked the button. Auto check boxes toggle, auto
    // radio buttons check themselves and uncheck their group; then the
    // dialog's Command(id, Clicked) runs. Returns false (and does nothing)
    // when the button is disabled, hidden or a group box.
    bool UserClick();

private:
    bool checked_ = false;
};

}  // namespace win
