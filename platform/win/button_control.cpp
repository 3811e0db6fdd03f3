#include "platform/win/button_control.h"

#include "platform/win/dialog.h"
#include "platform/win/window_registry.h"

namespace win {

bool ButtonControl::IsCheckable() const {
    switch (Kind()) {
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
    case ControlKind::RadioButton:
    case ControlKind::AutoRadioButton: return true;
    default: return false;
    }
}

void ButtonControl::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Changed(ControlChange::Checked);
}

bool ButtonControl::UserClick() {
    if (!IsEnabled() || !IsVisible() || Kind() == ControlKind::GroupBox) return false;
    if (Kind() == ControlKind::AutoCheckBox) {
        SetChecked(!checked_);
    } else if (Kind() == ControlKind::AutoRadioButton) {
        for (ButtonControl* other : Owner().RadioGroupOf(*this)) {
            if (other != this) other->SetChecked(false);
        }
        SetChecked(true);
    }
    detail::HandlerScope scope;
    Owner().Command(Id(), Notification::Clicked);
    return true;
}

}  // namespace win
