#include "platform/win/qt/message_box_window.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/win/message_queue.h"
#include "platform/win/qt/key_translation.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"

namespace win::qt {
namespace {

QString LabelOf(ButtonChoice choice) {
    switch (choice) {
    case ButtonChoice::Ok: return QStringLiteral("OK");
    case ButtonChoice::Cancel: return QStringLiteral("Cancel");
    case ButtonChoice::Abort: return QStringLiteral("&Abort");
    case ButtonChoice::Retry: return QStringLiteral("&Retry");
    case ButtonChoice::Ignore: return QStringLiteral("&Ignore");
    case ButtonChoice::Yes: return QStringLiteral("&Yes");
    case ButtonChoice::No: return QStringLiteral("&No");
    }
    return QStringLiteral("OK");
}

QStyle::StandardPixmap PixmapOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop: return QStyle::SP_MessageBoxCritical;
    case BoxIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case BoxIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case BoxIcon::Information:
    case BoxIcon::None: return QStyle::SP_MessageBoxInformation;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The letter after a single & of a button label, 0 when none.
QChar MnemonicOf(const QString& label) {
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == u'&' && label[i + 1] != u'&') return label[i + 1].toUpper();
    }
    return QChar();
}

// The widest a line of text may get before it wraps, in pixels.
constexpr int kWrapWidth = 420;

}  // namespace

std::vector<ButtonChoice> ChoicesOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok: return {ButtonChoice::Ok};
    case BoxButtons::OkCancel: return {ButtonChoice::Ok, ButtonChoice::Cancel};
    case BoxButtons::YesNo: return {ButtonChoice::Yes, ButtonChoice::No};
    case BoxButtons::RetryCancel: return {ButtonChoice::Retry, ButtonChoice::Cancel};
    case BoxButtons::YesNoCancel: return {ButtonChoice::Yes, ButtonChoice::No, ButtonChoice::Cancel};
    case BoxButtons::AbortRetryIgnore: return {ButtonChoice::Abort, ButtonChoice::Retry, ButtonChoice::Ignore};
    }
    return {ButtonChoice::Ok};
}

MessageBoxWindow::MessageBoxWindow(const MessageBoxRequest& request, QWidget* owner)
    : QDialog(owner), request_(request) {
    setWindowTitle(ToQString(request.caption));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (EscapeChoice()) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setSizeGripEnabled(false);
    setObjectName(QStringLiteral("messagebox"));

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    if (request.icon != BoxIcon::None) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(PixmapOf(request.icon), nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon, 0, Qt::AlignTop);
        hasIcon_ = true;
    }
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("text"));
    text->setTextFormat(Qt::PlainText);
    QString shown = ToQString(request.text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text->setText(shown);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (text->sizeHint().width() > kWrapWidth) {
        text->setWordWrap(true);
        text->setFixedWidth(kWrapWidth);
    }
    row->addWidget(text, 1, Qt::AlignVCenter);
    column->addLayout(row);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    bool first = true;
    for (const ButtonChoice choice : ChoicesOf(request.buttons)) {
        auto* button = new QPushButton(LabelOf(choice), this);
        button->setAutoDefault(true);
        button->setDefault(first);
        button->setMinimumWidth(std::max(button->sizeHint().width(), 80));
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, choice] { Choose(choice); });
        buttonRow->addWidget(button);
        buttons_.emplace_back(choice, button);
        first = false;
    }
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
}

void MessageBoxWindow::ShowModal() {
    show();
    raise();
    activateWindow();
    if (!buttons_.empty()) buttons_.front().second->setFocus(Qt::ActiveWindowFocusReason);
}

QPushButton* MessageBoxWindow::ButtonFor(ButtonChoice choice) const {
    for (const auto& [offered, button] : buttons_) {
        if (offered == choice) return button;
    }
    return nullptr;
}

std::optional<ButtonChoice> MessageBoxWindow::EscapeChoice() const {
    const std::vector<ButtonChoice> choices = ChoicesOf(request_.buttons);
    for (const ButtonChoice choice : choices) {
        if (choice == ButtonChoice::Cancel) return choice;
    }
    if (choices.size() == 1) return choices.front();
    return std::nullopt;
}

void MessageBoxWindow::Choose(ButtonChoice choice) {
    if (!choice_) choice_ = choice;
}

bool MessageBoxWindow::HandleKey(QKeyEvent& event) {
    const auto key = TranslateKey(event);
    if (!key) return false;
    bool taken = false;
    {
        UserInputScope scope;
        taken = FilterKey(DW_FILTER_MESSAGEBOX, request_.owner, *key);
    }
    if (taken) return true;
    if (key->key == Key::Escape) {
        if (const auto choice = EscapeChoice()) Choose(*choice);
        return true;
    }
    if (key->character != 0 && !key->modifiers.control) {
        const QChar typed = QChar::fromLatin1(key->character).toUpper();
        for (const auto& [choice, button] : buttons_) {
            if (MnemonicOf(button->text()) == typed) {
                Choose(choice);
                return true;
            }
        }
    }
    return false;
}

bool MessageBoxWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(*event)) return;
    QDialog::keyPressEvent(event);
}

void MessageBoxWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (const auto choice = EscapeChoice()) Choose(*choice);
}

}  // namespace win::qt
