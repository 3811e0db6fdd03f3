#include "platform/help/qt/help_window.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/help/help_html.h"
#include "platform/help/help_messages.h"

namespace help::qt {
namespace {

constexpr std::uint32_t ContentsContext = 1;
constexpr std::size_t MaxHistory = 100;

QString FromText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

HelpWindow::HelpWindow() {
    setWindowTitle(FromText(message::Text(message::HelpCaption)));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton(FromText(message::Text(message::ContentsButton)), this);
    back_ = new QPushButton(FromText(message::Text(message::BackButton)), this);
    auto* close = new QPushButton(FromText(message::Text(message::CloseButton)), this);
    buttons->addWidget(contents);
    buttons->addWidget(back_);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    layout->addWidget(browser_);
    resize(520, 440);

    connect(contents, &QPushButton::clicked, this, [this] { Display(ContentsContext, true); });
    connect(back_, &QPushButton::clicked, this, [this] { GoBack(); });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // The keyboard's ways of closing a viewer: Escape, and Ctrl+W as in browsers.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::hide);
    }
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });
}

void HelpWindow::ShowTopic(const HelpFile& file, std::uint32_t context) {
    file_ = file;
    history_.clear();
    Display(context, false);
    show();
    raise();
    activateWindow();
}

void HelpWindow::Display(std::uint32_t context, bool remember) {
    const HelpTopic* topic = file_.Find(context);
    if (topic == nullptr) return;
    if (remember && current_ != context) {
        history_.push_back(current_);
        if (history_.size() > MaxHistory) history_.erase(history_.begin());
    }
    current_ = context;
    browser_->setHtml(FromText(TopicAsHtml(*topic)));
    setWindowTitle(FromText(message::Text(message::HelpCaption) + " - " + topic->title));
    back_->setEnabled(!history_.empty());
}

void HelpWindow::FollowLink(const QUrl& url) {
    const QString text = url.toString();
    const QString scheme = QString::fromLatin1(TopicLinkScheme);
    if (!text.startsWith(scheme)) return;
    bool ok = false;
    const uint context = text.mid(scheme.size()).toUInt(&ok);
    if (ok) Display(context, true);
}

void HelpWindow::GoBack() {
    if (history_.empty()) return;
    const std::uint32_t previous = history_.back();
    history_.pop_back();
    Display(previous, false);
}

}  // namespace help::qt
