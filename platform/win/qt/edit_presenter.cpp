#include "platform/win/qt/edit_presenter.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {

QString LinesForWidget(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

std::string LinesForLayer(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return ToBytes(lines);
}

EditPresenter::EditPresenter(EditControl& control, DialogWidget& dialog, QWidget& parent)
    : ControlPresenter(control, dialog) {
    const Qt::FocusPolicy focus = control.HasStyle(style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    const bool framed = !control.IsReadOnly() || control.HasStyle(style::Border);
    if (control.IsMultiLine()) {
        plain_ = new QPlainTextEdit(&parent);
        plain_->setFocusPolicy(focus);
        plain_->setTabChangesFocus(true);
        plain_->setLineWrapMode(control.HasStyle(style::AutoHorizontalScroll) ? QPlainTextEdit::NoWrap
                                                                                : QPlainTextEdit::WidgetWidth);
        plain_->setVerticalScrollBarPolicy(control.HasStyle(style::VerticalScroll) ? Qt::ScrollBarAsNeeded
                                                                                     : Qt::ScrollBarAlwaysOff);
        plain_->setHorizontalScrollBarPolicy(control.HasStyle(style::HorizontalScroll) ? Qt::ScrollBarAsNeeded
                                                                                         : Qt::ScrollBarAlwaysOff);
        if (!framed) {
            plain_->setFrameShape(QFrame::NoFrame);
            plain_->viewport()->setAutoFillBackground(false);
            plain_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
        }
        QObject::connect(plain_, &QPlainTextEdit::textChanged, plain_, [this] { PlainTextChanged(); });
    } else {
        line_ = new QLineEdit(&parent);
        line_->setFocusPolicy(focus);
        line_->setFrame(framed);
        if (!framed) line_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        QObject::connect(line_, &QLineEdit::textEdited, line_, [this](const QString& text) { LineEdited(text); });
    }
}

EditPresenter::~EditPresenter() = default;

QWidget* EditPresenter::Widget() const {
    if (line_) return line_;
    return plain_;
}

void EditPresenter::LineEdited(const QString& text) {
    if (EditControl* edit = Edit()) {
        UserInputScope scope;
        edit->UserType(ToBytes(text));
    }
    ShowText();
}

void EditPresenter::PlainTextChanged() {
    if (showing_ || !plain_) return;
    if (EditControl* edit = Edit()) {
        UserInputScope scope;
        edit->UserType(LinesForLayer(plain_->toPlainText()));
    }
    ShowText();
}

void EditPresenter::ShowText() {
    EditControl* edit = Edit();
    if (!edit) return;
    showing_ = true;
    if (line_) {
        const QString wanted = ToQString(edit->Text());
        if (line_->text() != wanted) {
            const int cursor = line_->cursorPosition();
            line_->setText(wanted);
            line_->setCursorPosition(std::min<int>(cursor, static_cast<int>(wanted.size())));
        }
    } else if (plain_) {
        const QString wanted = LinesForWidget(edit->Text());
        if (plain_->toPlainText() != wanted) {
            QTextCursor cursor = plain_->textCursor();
            const int position = cursor.position();
            plain_->setPlainText(wanted);
            cursor = plain_->textCursor();
            cursor.setPosition(std::min<int>(position, static_cast<int>(wanted.size())));
            plain_->setTextCursor(cursor);
        }
    }
    showing_ = false;
}

void EditPresenter::ShowReadOnly() {
    EditControl* edit = Edit();
    if (!edit) return;
    if (line_) line_->setReadOnly(edit->IsReadOnly());
    if (plain_) plain_->setReadOnly(edit->IsReadOnly());
}

void EditPresenter::Refresh(ControlChange what) {
    EditControl* edit = Edit();
    if (!edit) return;
    switch (what) {
    case ControlChange::Text: ShowText(); break;
    case ControlChange::Enabled:
        ControlPresenter::Refresh(what);
        ShowReadOnly();
        break;
    default: ControlPresenter::Refresh(what); break;
    }
}

}  // namespace win::qt
