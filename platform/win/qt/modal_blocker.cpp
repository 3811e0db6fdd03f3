#include "platform/win/qt/modal_blocker.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace win::qt {
namespace {

// `ancestor` is `widget` or one of its parents, across window boundaries.
bool IsWithin(const QWidget* widget, const QWidget* ancestor) {
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (at == ancestor) return true;
    }
    return false;
}

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

}  // namespace

ModalBlocker& ModalBlocker::Instance() {
    static ModalBlocker* blocker = new ModalBlocker;  // lives as long as the application
    return *blocker;
}

ModalBlocker::ModalBlocker() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

void ModalBlocker::Push(QWidget* modal, QWidget* owner) {
    if (modal) modals_.push_back({modal, owner ? owner : modal->parentWidget()});
}

void ModalBlocker::Pop(QWidget* modal) {
    const auto found =
        std::find_if(modals_.rbegin(), modals_.rend(), [modal](const Modal& kept) { return kept.window == modal; });
    if (found != modals_.rend()) modals_.erase(std::next(found).base());
    std::erase_if(modals_, [](const Modal& kept) { return kept.window.isNull(); });
}

void ModalBlocker::Exempt(QWidget* widget) {
    std::erase_if(exempt_, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
    if (widget) exempt_.emplace_back(widget);
}

QWidget* ModalBlocker::Innermost() const {
    for (auto at = modals_.rbegin(); at != modals_.rend(); ++at) {
        if (at->window && at->window->isVisible()) return at->window.data();
    }
    return nullptr;
}

bool ModalBlocker::IsExempt(const QWidget* target) const {
    return std::any_of(exempt_.begin(), exempt_.end(),
                       [target](const QPointer<QWidget>& exempt) { return exempt && IsWithin(target, exempt); });
}

bool ModalBlocker::IsBlocked(const QWidget* target) const {
    if (!target || IsExempt(target)) return false;
    const QWidget* window = target->window();
    if (window->windowType() == Qt::Popup) return false;  // a menu, a drop-down list
    for (const Modal& modal : modals_) {
        if (!modal.window || !modal.window->isVisible() || IsWithin(window, modal.window)) continue;
        if (!modal.owner) return true;
        if (IsWithin(modal.owner, window)) return true;
    }
    return false;
}

void ModalBlocker::ReturnToModal() const {
    if (QWidget* modal = Innermost()) {
        modal->raise();
        modal->activateWindow();
    }
}

bool ModalBlocker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool systemClose = type == QEvent::Close && event->spontaneous();
    if (modals_.empty() || !watched->isWidgetType() || !(IsInput(type) || systemClose)) return false;
    const auto* target = static_cast<const QWidget*>(watched);
    if (!IsBlocked(target)) return false;
    if (type == QEvent::MouseButtonPress || systemClose) ReturnToModal();
    event->ignore();
    return true;
}

}  // namespace win::qt
