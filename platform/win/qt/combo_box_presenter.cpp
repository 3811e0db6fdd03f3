#include "platform/win/qt/combo_box_presenter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>

#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {
namespace {

// The desktop's style, except that a combo box's list drops below it: a
// style whose list pops up as a menu over the box shows every entry at once
// (fifty states from top to bottom of the screen) and ignores the number of
// entries the template's height leaves room for.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QStyle* TheDropDownListStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new DropDownListStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

ComboBoxPresenter::ComboBoxPresenter(ComboBox& control, DialogWidget& dialog, QWidget& parent)
    : ControlPresenter(control, dialog), box_(new QComboBox(&parent)) {
    box_->setStyle(TheDropDownListStyle());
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
