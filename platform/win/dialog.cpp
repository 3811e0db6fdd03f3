#include "platform/win/dialog.h"

#include <cstdio>

#include "platform/win/backend.h"
#include "platform/win/message_queue.h"
#include "platform/win/progress_bar.h"
#include "platform/win/resources.h"
#include "platform/win/text_compare.h"
#include "platform/win/window_registry.h"

namespace win {
namespace {

std::unique_ptr<Control> MakeControl(Dialog& owner, const ControlTemplate& source) {
    switch (source.kind) {
    case ControlKind::Static:
    case ControlKind::Icon: return std::make_unique<StaticControl>(owner, source);
    case ControlKind::Edit: return std::make_unique<EditControl>(owner, source);
    case ControlKind::ListBox: return std::make_unique<ListBox>(owner, source);
    case ControlKind::ComboBox: return std::make_unique<ComboBox>(owner, source);
    case ControlKind::ProgressBar: return std::make_unique<ProgressBar>(owner, source);
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
    case ControlKind::RadioButton:
    case ControlKind::AutoRadioButton:
    case ControlKind::GroupBox: return std::make_unique<ButtonControl>(owner, source);
    }
    return std::make_unique<StaticControl>(owner, source);
}

}  // namespace

Dialog::Dialog(Window* parent, std::string templateName) : Window(parent), name_(detail::UpperCase(templateName)) {}

Dialog::~Dialog() {
    ownedByLayer_ = false;  // being deleted already: nothing to bury
    Destroy();
}

bool Dialog::Build() {
    template_ = Resources::Instance().FindDialog(name_);
    if (!template_) {
        std::fprintf(stderr, "diskwright: the resources have no dialog %s\n", name_.c_str());
        return false;
    }
    controls_.clear();
    standIns_.clear();
    ended_ = false;
    shown_ = false;
    result_ = 0;
    focus_ = NoControlId;
    for (const auto& source : template_->controls) controls_.push_back(MakeControl(*this, source));
    CreateHandle(template_->className.empty() ? "DwDialog" : template_->className);
    if (!Exists()) return false;
    SetTitle(template_->caption);
    const Rect pixels = DialogUnitsToPixels(template_->rect);
    Point origin;
    if (Parent()) origin = {Parent()->WindowRect().left, Parent()->WindowRect().top};
    SetInitialRect(pixels.Offset(origin.x, origin.y));
    for (const auto& control : controls_) {
        if (control->HasStyle(style::TabStop) && control->IsEnabled() && control->IsVisible()) {
            focus_ = control->Id();
            break;
        }
    }
    return true;
}

int Dialog::Execute() {
    if (Exists()) return -1;
    modal_ = true;
    if (!Build()) return -1;
    {
        detail::HandlerScope scope;
        SetupWindow();
    }
    ShowWindow(ShowState::Normal);
    shown_ = true;
    CurrentBackend().WindowCreated(*this);
    if (!ended_) CurrentBackend().RunModal(*this);
    if (!ended_) {
        ended_ = true;
        result_ = -1;
    }
    const int result = result_;
    Destroy();
    return result;
}

bool Dialog::Create() {
    if (Exists()) return false;
    modal_ = false;
    if (!Build()) return false;
    {
        detail::HandlerScope scope;
        SetupWindow();
    }
    if (!Exists()) return true;  // ended during set-up
    ShowWindow(ShowState::Normal);
    shown_ = true;
    CurrentBackend().WindowCreated(*this);
    return true;
}

void Dialog::EndDialog(int result) {
    if (ended_ || !Exists()) return;
    result_ = result;
    ended_ = true;
    if (!modal_) Destroy();
}

void Dialog::Destroyed() {
    if (ownedByLayer_) detail::BuryDialog(this);
}

Control* Dialog::FindControl(ControlId id) const {
    for (const auto& control : controls_) {
        if (control->Id() == id) return control.get();
    }
    return nullptr;
}

template <class T>
T& Dialog::Typed(ControlId id, ControlKind standInKind, const char* kindName) {
    if (T* found = dynamic_cast<T*>(FindControl(id))) return *found;
    auto existing = standIns_.find(id);
    if (existing != standIns_.end()) {
        if (T* standIn = dynamic_cast<T*>(existing->second.get())) return *standIn;
    }
    std::fprintf(stderr, "diskwright: dialog %s has no %s with id %u\n", name_.c_str(), kindName,
                 static_cast<unsigned>(id));
    ControlTemplate source;
    source.kind = standInKind;
    source.id = id;
    auto standIn = std::make_unique<T>(*this, source);
    T& reference = *standIn;
    standIns_[id] = std::move(standIn);
    return reference;
}

EditControl& Dialog::Edit(ControlId id) { return Typed<EditControl>(id, ControlKind::Edit, "edit"); }
ListBox& Dialog::List(ControlId id) { return Typed<ListBox>(id, ControlKind::ListBox, "list box"); }
ComboBox& Dialog::Combo(ControlId id) { return Typed<ComboBox>(id, ControlKind::ComboBox, "combo box"); }
ButtonControl& Dialog::Button(ControlId id) { return Typed<ButtonControl>(id, ControlKind::PushButton, "button"); }
StaticControl& Dialog::Static(ControlId id) { return Typed<StaticControl>(id, ControlKind::Static, "static text"); }
ProgressBar& Dialog::Progress(ControlId id) {
    return Typed<ProgressBar>(id, ControlKind::ProgressBar, "progress bar");
}

void Dialog::SetItemText(ControlId id, std::string_view text) {
    if (Control* control = FindControl(id)) {
        control->SetText(text);
    } else {
        std::fprintf(stderr, "diskwright: dialog %s has no control %u\n", name_.c_str(), static_cast<unsigned>(id));
    }
}

std::string Dialog::GetItemText(ControlId id, std::size_t maxCharacters) const {
    const Control* control = FindControl(id);
    if (!control) return std::string();
    return control->Text().substr(0, maxCharacters);
}

void Dialog::CheckDlgButton(ControlId id, bool checked) { Button(id).SetChecked(checked); }

bool Dialog::IsDlgButtonChecked(ControlId id) const {
    const auto* button = dynamic_cast<const ButtonControl*>(FindControl(id));
    return button && button->IsChecked();
}

void Dialog::CheckRadioButton(ControlId first, ControlId last, ControlId check) {
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<ButtonControl*>(control.get());
        if (!button || !button->IsCheckable()) continue;
        if (control->Id() >= first && control->Id() <= last) button->SetChecked(control->Id() == check);
    }
}

void Dialog::EnableItem(ControlId id, bool enable) {
    if (Control* control = FindControl(id)) control->Enable(enable);
}

void Dialog::SetFocusItem(ControlId id) {
    if (focus_ == id || !FindControl(id)) return;
    Control* previous = FindControl(focus_);
    focus_ = id;
    if (previous) previous->Changed(ControlChange::Focus);
    FindControl(id)->Changed(ControlChange::Focus);
}

void Dialog::UserFocus(ControlId id) {
    if (FindControl(id)) focus_ = id;
}

ControlId Dialog::DefaultButton() const {
    for (const auto& control : controls_) {
        if (control->Kind() == ControlKind::DefaultPushButton) return control->Id();
    }
    return 0;
}

Rect Dialog::DialogUnitsToPixels(const Rect& units) const {
    const DialogFont font = template_ ? template_->font : DialogFont{};
    const Size base = CurrentBackend().DialogBaseUnits(font);
    auto x = [&](int v) { return v * base.width / 4; };
    auto y = [&](int v) { return v * base.height / 8; };
    return {x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

void Dialog::SetupWindow() {}

void Dialog::Command(CommandId id, Notification) {
    if (id == IdOk)
        Ok();
    else if (id == IdCancel)
        Cancel();
}

void Dialog::Ok() { EndDialog(IdOk); }
void Dialog::Cancel() { EndDialog(IdCancel); }
void Dialog::Close() { Command(IdCancel, Notification::Clicked); }

bool Dialog::UserKey(const KeyInput& key) {
    detail::HandlerScope scope;
    if (FilterKey(DW_FILTER_DIALOG, Handle(), key)) return true;
    if (key.modifiers.alt || key.modifiers.control) return false;
    if (key.key == Key::Enter) {
        const ControlId id = DefaultButton();
        if (id == 0) {
            Command(IdOk, Notification::Clicked);
            return true;
        }
        auto* button = dynamic_cast<ButtonControl*>(FindControl(id));
        return button && button->UserClick();
    }
    if (key.key == Key::Escape) {
        Command(IdCancel, Notification::Clicked);
        return true;
    }
    return false;
}

std::vector<ButtonControl*> Dialog::RadioGroupOf(const Control& member) const {
    std::size_t at = 0;
    while (at < controls_.size() && controls_[at].get() != &member) ++at;
    if (at == controls_.size()) return {};
    std::size_t start = at;
    while (start > 0 && !controls_[start]->HasStyle(style::Group)) --start;
    std::vector<ButtonControl*> group;
    for (std::size_t i = start; i < controls_.size(); ++i) {
        if (i > start && controls_[i]->HasStyle(style::Group)) break;
        auto* button = dynamic_cast<ButtonControl*>(controls_[i].get());
        if (button && button->IsRadio()) group.push_back(button);
    }
    return group;
}

Dialog* CreateModeless(std::unique_ptr<Dialog> dialog) {
    if (!dialog) return nullptr;
    dialog->SetOwnedByLayer(true);
    detail::HandlerScope scope;
    if (!dialog->Create()) return nullptr;
    if (!dialog->Exists()) {
        dialog.release();  // it ended during set-up and is already buried
        return nullptr;
    }
    return dialog.release();
}

}  // namespace win
