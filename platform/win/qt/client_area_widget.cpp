#include "platform/win/qt/client_area_widget.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "platform/win/qt/cursor_shapes.h"
#include "platform/win/qt/dialog_font.h"
#include "platform/win/qt/key_translation.h"
#include "platform/win/qt/painter_device_context.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/window_registry.h"

namespace win::qt {
namespace {

KeyState KeyStateOf(const QMouseEvent& event) {
    KeyState keys = 0;
    if (event.buttons().testFlag(Qt::LeftButton)) keys |= key_state::LeftButton;
    if (event.buttons().testFlag(Qt::RightButton)) keys |= key_state::RightButton;
    if (event.buttons().testFlag(Qt::MiddleButton)) keys |= key_state::MiddleButton;
    if (event.modifiers().testFlag(Qt::ShiftModifier)) keys |= key_state::Shift;
    if (event.modifiers().testFlag(Qt::ControlModifier)) keys |= key_state::Control;
    return keys;
}

Point PointOf(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    return {at.x(), at.y()};
}

}  // namespace

ClientAreaWidget::ClientAreaWidget(FrameWindow& window, QWidget* parent) : QWidget(parent), window_(&window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1, 1);
    setAcceptDrops(true);
    ApplyClassCursor();
}

std::vector<std::string> ClientAreaWidget::DroppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            paths.push_back(url.toLocalFile().toLocal8Bit().toStdString());
    }
    return paths;
}

void ClientAreaWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void ClientAreaWidget::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = DroppedFiles(event->mimeData());
    if (!window_ || paths.empty()) return;
    event->acceptProposedAction();
    const QPoint at = event->position().toPoint();
    UserInputScope scope;
    window_->UserDropFiles(Point{at.x(), at.y()}, paths);
}

void ClientAreaWidget::ApplyClassCursor() {
    if (window_) setCursor(CursorShape(window_->Class().cursor));
}

void ClientAreaWidget::Invalidate(std::optional<Rect> rect, bool erase) {
    const QRect area = rect ? ToQRect(*rect).intersected(this->rect()) : this->rect();
    if (area.isEmpty()) return;
    invalid_ += area;
    eraseInvalid_ = eraseInvalid_ || erase;
    if (ScreenBackend* backend = ScreenBackend::Instance()) backend->SchedulePump();
}

QRegion ClientAreaWidget::PaintIntoPicture() {
    if (!window_ || invalid_.isEmpty() || picture_.isNull()) {
        invalid_ = QRegion();
        return QRegion();
    }
    const QRegion region = invalid_;
    const bool erase = eraseInvalid_;
    invalid_ = QRegion();
    eraseInvalid_ = false;
    QPainter painter(&picture_);
    painter.setClipRegion(region);
    if (erase) {
        for (const QRect& part : region) painter.fillRect(part, QColor::fromRgb(Background));
    }
    PainterDeviceContext dc(&painter, WindowQFont(), QColor::fromRgb(Background));
    detail::HandlerScope scope;
    window_->Paint(dc, FromQRect(region.boundingRect()));
    return region;
}

void ClientAreaWidget::PaintInvalid() {
    const QRegion painted = PaintIntoPicture();
    if (!painted.isEmpty()) update(painted);
}

bool ClientAreaWidget::event(QEvent* event) {
    // Accelerators come before the menu bar's own Alt+letter keys, as in
    // the era: claim such a key so that it arrives as a key press.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (AcceleratorWants(*key) || !key->modifiers().testFlag(Qt::AltModifier)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool ClientAreaWidget::AcceleratorWants(const QKeyEvent& event) const {
    if (!window_) return false;
    const auto key = TranslateKey(event);
    if (!key) return false;
    const bool alt = key->modifiers.alt;
    Message down;
    down.window = window_->Handle();
    down.number = alt ? message::SystemKeyDown : message::KeyDown;
    down.wordParam = static_cast<std::uint16_t>(key->key);
    down.longParam =
        KeyLongParam(key->scanCode, key->character, key->modifiers.shift, key->modifiers.control, alt);
    if (window_->Accelerators().Translate(down, key->modifiers)) return true;
    if (key->character == 0) return false;
    Message typed = down;
    typed.number = alt ? message::SystemChar : message::Char;
    typed.wordParam = static_cast<std::uint16_t>(static_cast<unsigned char>(key->character));
    return window_->Accelerators().Translate(typed, key->modifiers).has_value();
}

void ClientAreaWidget::paintEvent(QPaintEvent* event) {
    PaintIntoPicture();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, picture_);
}

void ClientAreaWidget::resizeEvent(QResizeEvent* event) {
    // Kept in device pixels, so that text stays sharp on dense screens.
    const qreal ratio = devicePixelRatioF();
    QImage fresh(event->size() * ratio, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(ratio);
    fresh.fill(Background);
    if (!picture_.isNull()) {
        QPainter painter(&fresh);
        painter.drawImage(0, 0, picture_);
    }
    picture_ = std::move(fresh);
    Invalidate(std::nullopt, true);
}

void ClientAreaWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (!window_) return;
    FrameWindow::MouseAction action;
    if (event->button() == Qt::LeftButton)
        action = FrameWindow::MouseAction::LeftDown;
    else if (event->button() == Qt::RightButton)
        action = FrameWindow::MouseAction::RightDown;
    else
        return;
    UserInputScope scope;
    window_->UserMouse(action, PointOf(*event), KeyStateOf(*event));
}

void ClientAreaWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!window_) return;
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    UserInputScope scope;
    window_->UserMouse(FrameWindow::MouseAction::LeftDoubleClick, PointOf(*event), KeyStateOf(*event));
}

void ClientAreaWidget::wheelEvent(QWheelEvent* event) {
    if (!window_ || !window_->IsScrollBarShown()) return;
    // One notch (120) scrolls three lines.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ %= 120;
    if (notches == 0) return;
    UserInputScope scope;
    const ScrollRequest request = notches > 0 ? ScrollRequest::LineUp : ScrollRequest::LineDown;
    for (int i = 0; i < std::abs(notches) * 3 && window_; ++i) window_->UserScroll(request, 0);
    if (window_) window_->UserScroll(ScrollRequest::EndScroll, 0);
}

void ClientAreaWidget::keyPressEvent(QKeyEvent* event) {
    const auto key = TranslateKey(*event);
    if (!window_ || !key) {
        QWidget::keyPressEvent(event);
        return;
    }
    UserInputScope scope;
    window_->UserKey(*key);
    // Delivered at once, so that the characters of keys pressed in quick
    // succession stay in the order of their keys.
    if (ScreenBackend* backend = ScreenBackend::Instance()) backend->Pump();
}

bool ClientAreaWidget::focusNextPrevChild(bool) { return false; }

}  // namespace win::qt
