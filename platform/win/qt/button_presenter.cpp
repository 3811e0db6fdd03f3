#include "platform/win/qt/button_presenter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/group_box_frame.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {

ButtonPresenter::ButtonPresenter(ButtonControl& control, DialogWidget& dialog, QWidget& parent)
    : ControlPresenter(control, dialog) {
    const QString text = ToQString(control.Text());
    QAbstractButton* button = nullptr;
    switch (control.Kind()) {
    case ControlKind::GroupBox: {
        auto* box = new GroupBoxFrame(text, &parent);
        // A frame drawn behind the controls it surrounds, never in their way.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        widget_ = box;
        groupBox_ = true;
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox: button = new QCheckBox(text, &parent); break;
    case ControlKind::RadioButton:
    case ControlKind::AutoRadioButton: {
        auto* radio = new QRadioButton(text, &parent);
        radio->setAutoExclusive(false);
        button = radio;
        break;
    }
    default: {
        auto* push = new QPushButton(text, &parent);
        push->setAutoDefault(true);
        push->setDefault(control.IsDefault());
        button = push;
        pushButton_ = true;
        break;
    }
    }
    if (button) {
        button->setFocusPolicy(control.HasStyle(style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Click(); });
        widget_ = button;
    }
}

ButtonPresenter::~ButtonPresenter() = default;

ButtonControl* ButtonPresenter::Button() const { return static_cast<ButtonControl*>(GetControl()); }

QWidget* ButtonPresenter::FocusWidget() const { return groupBox_ ? nullptr : widget_.data(); }

void ButtonPresenter::Click() {
    if (ButtonControl* button = Button()) {
        UserInputScope scope;
        button->UserClick();
    }
    // The dialog may be gone now; the presenter is then detached.
    Refresh(ControlChange::Checked);
}

void ButtonPresenter::ShowAsDefault(bool isDefault) {
    if (auto* push = qobject_cast<QPushButton*>(widget_.data())) push->setDefault(isDefault);
}

void ButtonPresenter::Refresh(ControlChange what) {
    ButtonControl* button = Button();
    if (!button || !widget_) return;
    switch (what) {
    case ControlChange::Text:
        if (auto* box = qobject_cast<QGroupBox*>(widget_.data()))
            box->setTitle(ToQString(button->Text()));
        else if (auto* abstract = qobject_cast<QAbstractButton*>(widget_.data()))
            abstract->setText(ToQString(button->Text()));
        break;
    case ControlChange::Checked:
        if (auto* abstract = qobject_cast<QAbstractButton*>(widget_.data()); abstract && !pushButton_) {
            const QSignalBlocker block(abstract);
            abstract->setCheckable(true);
            abstract->setChecked(button->IsChecked());
        }
        break;
    default: ControlPresenter::Refresh(what); break;
    }
}

}  // namespace win::qt
