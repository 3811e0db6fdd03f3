#include "platform/win/qt/static_presenter.h"

#include <QLabel>
#include <algorithm>

#include "platform/win/qt/free_room.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/resource_images.h"

namespace win::qt {

QString WithoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

StaticPresenter::StaticPresenter(Control& control, DialogWidget& dialog, QWidget& parent)
    : ControlPresenter(control, dialog), label_(new QLabel(&parent)), icon_(control.Kind() == ControlKind::Icon) {
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setTextFormat(Qt::PlainText);
    if (icon_) {
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setPixmap(IconPixmap(control.Text()));
        return;
    }
    label_->setWordWrap(true);
    Qt::Alignment alignment = Qt::AlignTop;
    switch (control.Alignment()) {
    case TextAlignment::Left: alignment |= Qt::AlignLeft; break;
    case TextAlignment::Center: alignment |= Qt::AlignHCenter; break;
    case TextAlignment::Right: alignment |= Qt::AlignRight; break;
    }
    label_->setAlignment(alignment);
    label_->setContentsMargins(0, 0, 0, 0);
    label_->setIndent(0);
    label_->setMargin(0);
    if (control.HasStyle(style::Border)) label_->setFrameShape(QFrame::Box);
}

StaticPresenter::~StaticPresenter() = default;

QWidget* StaticPresenter::Widget() const { return label_; }

void StaticPresenter::Place() {
    Control* control = GetControl();
    if (!control || !label_) return;
    QRect rect = PlacedRect();
    if (icon_) {
        const QPixmap pixmap = label_->pixmap();
        const QSize size = pixmap.isNull() ? QSize(32, 32) : pixmap.deviceIndependentSize().toSize();
        label_->setGeometry(QRect(rect.topLeft(), size));
        return;
    }
    // A left-aligned line wider than its rectangle (a font wider than the
    // template's in places) takes the free room to its right first.
    const QFontMetrics metrics = label_->fontMetrics();
    const bool oneLine = rect.height() < metrics.lineSpacing() + metrics.height();
    const int needed = metrics.horizontalAdvance(WithoutMnemonic(ToQString(control->Text()))) + 1;
    if (oneLine && control->Alignment() == TextAlignment::Left && needed > rect.width()) {
        const int room = FreeRoomRightEdge(control->Owner(), *control) - control->PixelRect().left;
        rect.setWidth(std::max(rect.width(), std::min(needed, room)));
    }
    label_->setGeometry(rect);
    ShowText();
}

bool StaticPresenter::HasMnemonic() const {
    const Control* control = GetControl();
    if (!control || icon_) return false;
    const QString text = ToQString(control->Text());
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return true;
        ++i;
    }
    return false;
}

void StaticPresenter::SetBuddy(QWidget* buddy) {
    if (!label_ || icon_) return;
    label_->setBuddy(buddy);
    hasBuddy_ = buddy != nullptr;
    ShowText();
}

void StaticPresenter::ShowText() {
    const Control* control = GetControl();
    if (!control || !label_ || icon_) return;
    const QString text = ToQString(control->Text());
    if (hasBuddy_) {
        label_->setText(text);
        return;
    }
    const QString shown = WithoutMnemonic(text);
    // A text with room for one line only would lose its wrapped rest
    // without a sign: it ends in "..." instead, and shows whole as a tip.
    const QFontMetrics metrics = label_->fontMetrics();
    const bool oneLine = label_->height() < metrics.lineSpacing() + metrics.height();
    const bool cut = oneLine && metrics.horizontalAdvance(shown) > label_->width();
    label_->setWordWrap(!oneLine);
    label_->setText(cut ? metrics.elidedText(shown, Qt::ElideRight, label_->width()) : shown);
    label_->setToolTip(cut ? shown : QString());
}

void StaticPresenter::Refresh(ControlChange what) {
    if (what == ControlChange::Text) {
        Place();
        return;
    }
    ControlPresenter::Refresh(what);
}

}  // namespace win::qt
