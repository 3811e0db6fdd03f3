#include "platform/win/qt/button_presenter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/win/qt/control_style.h"
#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/free_room.h"
#include "platform/win/qt/group_box_frame.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/static_presenter.h"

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
        if (!pushButton_) button->setStyle(DialogControlStyle());
        button->setFocusPolicy(control.HasStyle(style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Click(); });
        widget_ = button;
    }
}

ButtonPresenter::~ButtonPresenter() = default;

ButtonControl* ButtonPresenter::Button() const { return static_cast<ButtonControl*>(GetControl()); }

QWidget* ButtonPresenter::FocusWidget() const { return groupBox_ ? nullptr : widget_.data(); }

void ButtonPresenter::Place() {
    ButtonControl* button = Button();
    if (!button || !widget_) return;
    QRect rect = PlacedRect();
    auto* box = qobject_cast<QAbstractButton*>(widget_.data());
    if (box && !pushButton_ && !box->text().isEmpty()) {
        // The text begins where the style puts it beside the mark.
        QStyleOptionButton option;
        option.initFrom(box);
        option.rect = QRect(QPoint(0, 0), rect.size());
        option.text = box->text();
        const bool radio = qobject_cast<QRadioButton*>(box) != nullptr;
        const QRect contents = box->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, box);
        const int needed = contents.left() + box->fontMetrics().horizontalAdvance(WithoutMnemonic(box->text())) + 1;
        if (needed > rect.width()) {
            const Rect own = button->PixelRect();
            const int room = FreeRoomRightEdge(button->Owner(), *button) - own.left;
            rect.setWidth(std::max(rect.width(), std::min(needed, room)));
        }
    }
    widget_->setGeometry(rect);
}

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
        Place();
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
