#include "platform/win/qt/combo_box_presenter.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "platform/win/qt/control_style.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {

ComboBoxPresenter::ComboBoxPresenter(ComboBox& control, DialogWidget& dialog, QWidget& parent)
    : ControlPresenter(control, dialog), box_(new QComboBox(&parent)) {
    box_->setStyle(DialogControlStyle());
    box_->setEditable(false);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setFocusPolicy(control.HasStyle(style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    QObject::connect(box_, &QComboBox::activated, box_, [this](int index) { Chosen(index); });
}

ComboBoxPresenter::~ComboBoxPresenter() = default;

QWidget* ComboBoxPresenter::Widget() const { return box_; }

void ComboBoxPresenter::Place() {
    ComboBox* combo = Combo();
    if (!combo || !box_) return;
    const QRect rect = PlacedRect();
    const int closedHeight = box_->sizeHint().height();
    box_->setGeometry(rect.left(), rect.top(), rect.width(), closedHeight);
    const int lineHeight = std::max(box_->fontMetrics().height() + 2, 1);
    box_->setMaxVisibleItems(std::max(3, (rect.height() - closedHeight) / lineHeight));
}

void ComboBoxPresenter::Chosen(int index) {
    if (ComboBox* combo = Combo()) {
        UserInputScope scope;
        combo->UserSelect(index);
    }
    ShowSelection();
}

void ComboBoxPresenter::ShowEntries() {
    ComboBox* combo = Combo();
    if (!combo || !box_) return;
    const QSignalBlocker block(box_);
    box_->clear();
    for (const ComboBox::Entry& entry : combo->Entries()) box_->addItem(ToQString(entry.text));
    box_->setCurrentIndex(combo->GetCurSel());
}

void ComboBoxPresenter::ShowSelection() {
    ComboBox* combo = Combo();
    if (!combo || !box_) return;
    const QSignalBlocker block(box_);
    box_->setCurrentIndex(combo->GetCurSel());
}

void ComboBoxPresenter::Refresh(ControlChange what) {
    switch (what) {
    case ControlChange::Lines: ShowEntries(); break;
    case ControlChange::Selection:
    case ControlChange::Text: ShowSelection(); break;
    default: ControlPresenter::Refresh(what); break;
    }
}

}  // namespace win::qt
