#include "platform/win/edit_control.h"

#include "platform/win/dialog.h"
#include "platform/win/text_compare.h"
#include "platform/win/window_registry.h"

namespace win {

EditControl::EditControl(Dialog& owner, const ControlTemplate& source)
    : Control(owner, source), readOnly_((source.style & style::ReadOnly) != 0) {
    if (IsUpperCase()) text_ = detail::UpperCase(text_);
}

void EditControl::SetText(std::string_view text) {
    const std::string value = IsUpperCase() ? detail::UpperCase(text) : std::string(text);
    if (text_ != value) {
        text_ = value;
        Changed(ControlChange::Text);
    }
    SetModified(false);
}

std::string EditControl::TextUpTo(std::size_t maxCharacters) const { return text_.substr(0, maxCharacters); }

void EditControl::LimitText(std::size_t maxCharacters) {
    limit_ = maxCharacters == 0 ? DefaultLimit : maxCharacters;
    Changed(ControlChange::Limit);
}

void EditControl::SetModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    Changed(ControlChange::Modified);
}

void EditControl::SetReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    Changed(ControlChange::Enabled);
}

bool EditControl::UserType(std::string_view text) {
    if (readOnly_ || !IsEnabled() || !IsVisible()) return false;
    std::string value = IsUpperCase() ? detail::UpperCase(text) : std::string(text);
    if (value.size() > limit_) value.resize(limit_);
    if (value == text_) return true;
    text_ = std::move(value);
    Changed(ControlChange::Text);
    SetModified(true);
    detail::HandlerScope scope;
    Owner().Command(Id(), Notification::Changed);
    return true;
}

}  // namespace win
