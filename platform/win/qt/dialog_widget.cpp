#include "platform/win/qt/dialog_widget.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include "platform/win/message_queue.h"
#include "platform/win/qt/button_presenter.h"
#include "platform/win/qt/control_presenter.h"
#include "platform/win/qt/cursor_shapes.h"
#include "platform/win/qt/dialog_font.h"
#include "platform/win/qt/key_translation.h"
#include "platform/win/qt/painter_device_context.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/resource_images.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/show_state.h"
#include "platform/win/qt/static_presenter.h"
#include "platform/win/window_registry.h"

namespace win::qt {
namespace {

bool IsMinimizable(const Dialog& dialog) {
    return dialog.Template() && (dialog.Template()->style & style::MinimizeBox) != 0;
}

// A dialog belongs to its owner (a dialog window, which the window manager
// keeps above the owner), except while it is minimised: then it is a window
// of its own, with its own entry (icon and title) on the desktop's task bar,
// from which the user restores it.
Qt::WindowFlags FlagsFor(const Dialog& dialog, bool minimized) {
    const StyleBits style = dialog.Template() ? dialog.Template()->style : 0;
    const bool minimizable = IsMinimizable(dialog);
    Qt::WindowFlags flags = minimizable && minimized ? Qt::Window : Qt::Dialog;
    if ((style & style::Caption) == 0) return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & style::SystemMenu) {
        flags |= Qt::WindowSystemMenuHint;
        if (!dialog.Class().noCloseItem) flags |= Qt::WindowCloseButtonHint;
    }
    if (minimizable) flags |= Qt::WindowMinimizeButtonHint;
    if (style & style::MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The list box that grows with a resized dialog: the largest one.
ControlId StretchListOf(const Dialog& dialog) {
    ControlId chosen = 0;
    long long largest = -1;
    for (const auto& control : dialog.Controls()) {
        if (control->Kind() != ControlKind::ListBox) continue;
        const Rect rect = control->PixelRect();
        const long long area = static_cast<long long>(rect.Width()) * rect.Height();
        if (area > largest) {
            largest = area;
            chosen = control->Id();
        }
    }
    return chosen;
}

// A dialog placed partly off the screen (a dialog opened beside one near
// the screen's right edge) comes in far enough to show whole, its caption
// included; a dialog larger than the screen keeps its top-left corner on it.
QPoint KeptOnScreen(const QPoint& place, const QSize& size, const QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (!screen) return place;
    const QRect room = screen->availableGeometry();
    const QSize frame = size + (widget.frameGeometry().size() - widget.geometry().size());
    QPoint kept = place;
    kept.setX(std::max(std::min(kept.x(), room.right() + 1 - frame.width()), room.left()));
    kept.setY(std::max(std::min(kept.y(), room.bottom() + 1 - frame.height()), room.top()));
    return kept;
}

bool IsArrow(Key key) { return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right; }

}  // namespace

DialogWidget::DialogWidget(Dialog& dialog, QWidget* owner) : QDialog(owner), dialog_(&dialog) {
    const DialogTemplate* source = dialog.Template();
    const DialogFont font = source ? source->font : DialogFont{};
    setFont(DialogQFont(font));
    baseUnits_ = BaseUnitsOf(DialogQFont(font));
    const StyleBits style = source ? source->style : 0;
    hasCaption_ = (style & style::Caption) != 0;
    setWindowFlags(FlagsFor(dialog, dialog.GetShowState() == ShowState::Minimized));
    stretchId_ = StretchListOf(dialog);
    setSizeGripEnabled(stretchId_ != 0);
    setModal(false);
    setWindowTitle(ToQString(dialog.Title()));
    const QIcon icon = WindowIcon(dialog.Class().iconName);
    if (!icon.isNull()) setWindowIcon(icon);
    setCursor(CursorShape(dialog.Class().cursor));
    setObjectName(ToQString(dialog.Name()));
    ApplyGeometry();
    BuildControls();
    ChainTabOrder();
    ConnectMnemonics();
    setEnabled(dialog.IsEnabled());
}

DialogWidget::~DialogWidget() {
    for (auto& presenter : presenters_) presenter->Detach();
}

void DialogWidget::BuildControls() {
    for (const auto& control : dialog_->Controls()) {
        auto presenter = MakeControlPresenter(*control, *this, *this);
        presenter->Place();
        presenter->RefreshAll();
        QWidget* widget = presenter->Widget();
        widget->installEventFilter(this);
        byWidget_[widget] = presenter.get();
        if (QWidget* focus = presenter->FocusWidget(); focus && focus != widget) {
            focus->installEventFilter(this);
            byWidget_[focus] = presenter.get();
        }
        if (control->Kind() == ControlKind::GroupBox) widget->lower();
        presenters_.push_back(std::move(presenter));
    }
}

void DialogWidget::ChainTabOrder() {
    QWidget* previous = nullptr;
    for (const auto& presenter : presenters_) {
        QWidget* focus = presenter->FocusWidget();
        if (!focus) continue;
        if (previous) QWidget::setTabOrder(previous, focus);
        previous = focus;
    }
}

void DialogWidget::ConnectMnemonics() {
    // A text's mnemonic gives the focus to the next control that takes it.
    for (std::size_t i = 0; i < presenters_.size(); ++i) {
        auto* text = dynamic_cast<StaticPresenter*>(presenters_[i].get());
        if (!text) continue;
        QWidget* buddy = nullptr;
        if (text->HasMnemonic()) {
            for (std::size_t j = i + 1; j < presenters_.size() && !buddy; ++j) buddy = presenters_[j]->FocusWidget();
        }
        text->SetBuddy(buddy);
    }
}

void DialogWidget::Detach() {
    dialog_ = nullptr;
    for (auto& presenter : presenters_) presenter->Detach();
}

ControlPresenter* DialogWidget::PresenterOf(ControlId id) const {
    for (const auto& presenter : presenters_) {
        if (presenter->Id() == id) return presenter.get();
    }
    return nullptr;
}

ControlPresenter* DialogWidget::PresenterFor(const Control& control) const {
    for (const auto& presenter : presenters_) {
        if (presenter->GetControl() == &control) return presenter.get();
    }
    return nullptr;
}

void DialogWidget::ApplyGeometry() {
    if (!dialog_) return;
    const Rect rect = dialog_->WindowRect();
    applying_ = true;
    const QRect bounded = BoundedRect(ToQRect(rect));
    templateSize_ = QSize(std::max(bounded.width(), 1), std::max(bounded.height(), 1));
    if (stretchId_ == 0) {
        setFixedSize(templateSize_);
    } else {
        setMinimumSize(templateSize_);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(templateSize_ + growth_);
    }
    move(KeptOnScreen(bounded.topLeft(), size(), *this));
    applying_ = false;
}

void DialogWidget::ApplyShowState() {
    if (!dialog_ || stateChanging_) return;
    applying_ = true;
    const Qt::WindowFlags flags = FlagsFor(*dialog_, dialog_->GetShowState() == ShowState::Minimized);
    if (flags != windowFlags()) {
        // A new kind of window is a new window: its place carries over.
        const QPoint place = pos();
        setWindowFlags(flags);
        move(place);
    }
    ShowInState(*this, dialog_->GetShowState());
    applying_ = false;
}

void DialogWidget::ShowFirstTime() {
    ApplyShowState();
    if (!dialog_ || dialog_->GetShowState() == ShowState::Hidden) return;
    raise();
    activateWindow();
    if (ControlPresenter* focus = PresenterOf(dialog_->FocusItem())) {
        if (QWidget* widget = focus->FocusWidget()) widget->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void DialogWidget::Changed(WindowChange what) {
    if (!dialog_) return;
    switch (what) {
    case WindowChange::Title: setWindowTitle(ToQString(dialog_->Title())); break;
    case WindowChange::Geometry: ApplyGeometry(); break;
    case WindowChange::ShowState: ApplyShowState(); break;
    case WindowChange::Enabled: setEnabled(dialog_->IsEnabled()); break;
    case WindowChange::ClassCursor: setCursor(CursorShape(dialog_->Class().cursor)); break;
    case WindowChange::Focus:
        raise();
        activateWindow();
        break;
    case WindowChange::ScrollBar: break;
    }
}

void DialogWidget::Invalidate(std::optional<Rect> rect, bool) {
    if (rect)
        update(ToQRect(*rect));
    else
        update();
}

void DialogWidget::ControlChanged(Control& control, ControlChange what) {
    ControlPresenter* presenter = PresenterFor(control);
    if (!presenter) return;
    if (what == ControlChange::Focus) {
        if (dialog_ && dialog_->FocusItem() == control.Id()) {
            if (QWidget* widget = presenter->FocusWidget()) widget->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    presenter->Refresh(what);
    if (what == ControlChange::Text && dynamic_cast<StaticPresenter*>(presenter)) ConnectMnemonics();
}

void DialogWidget::DialogKey(const KeyInput& key, ControlPresenter* focused) {
    if (!dialog_) return;
    auto* button = dynamic_cast<ButtonPresenter*>(focused);
    const bool plain = !key.modifiers.alt && !key.modifiers.control;
    UserInputScope scope;
    if (key.key == Key::Enter && plain && button && button->IsPushButton()) {
        if (!FilterKey(DW_FILTER_DIALOG, dialog_->Handle(), key)) button->Click();
        return;
    }
    dialog_->UserKey(key);
}

bool DialogWidget::MoveInGroup(const ControlPresenter& from, bool forward) {
    std::size_t at = 0;
    while (at < presenters_.size() && presenters_[at].get() != &from) ++at;
    if (at == presenters_.size() || !dialog_) return false;
    const auto& controls = dialog_->Controls();
    if (controls.size() != presenters_.size()) return false;
    std::size_t start = at;
    while (start > 0 && !controls[start]->HasStyle(style::Group)) --start;
    std::size_t end = start + 1;
    while (end < controls.size() && !controls[end]->HasStyle(style::Group)) ++end;
    const std::size_t count = end - start;
    for (std::size_t step = 1; step < count; ++step) {
        const std::size_t offset = forward ? (at - start + step) % count : (at - start + count - step) % count;
        ControlPresenter& candidate = *presenters_[start + offset];
        QWidget* widget = candidate.FocusWidget();
        auto* button = dynamic_cast<ButtonPresenter*>(&candidate);
        if (!button || !widget || !widget->isEnabled() || !widget->isVisibleTo(this)) continue;
        widget->setFocus(Qt::TabFocusReason);
        if (candidate.GetControl() && candidate.GetControl()->Kind() == ControlKind::AutoRadioButton) button->Click();
        return true;
    }
    return false;
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    const auto found = byWidget_.find(watched);
    if (found == byWidget_.end() || !dialog_) return QDialog::eventFilter(watched, event);
    ControlPresenter* presenter = found->second;
    if (event->type() == QEvent::FocusIn) {
        dialog_->UserFocus(presenter->Id());
    } else if (event->type() == QEvent::KeyPress) {
        const auto key = TranslateKey(*static_cast<QKeyEvent*>(event));
        if (!key) return false;
        if (key->key == Key::F1 || key->key == Key::Enter || key->key == Key::Escape) {
            DialogKey(*key, presenter);
            return true;
        }
        if (IsArrow(key->key) && !key->modifiers.alt && !key->modifiers.control &&
            dynamic_cast<ButtonPresenter*>(presenter))
            return MoveInGroup(*presenter, key->key == Key::Down || key->key == Key::Right);
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    const auto key = TranslateKey(*event);
    if (!key || !dialog_) {
        event->ignore();
        return;
    }
    if (key->key == Key::F1 || key->key == Key::Enter || key->key == Key::Escape) {
        DialogKey(*key, nullptr);
        return;
    }
    bool used = false;
    {
        UserInputScope scope;
        used = dialog_->UserKey(*key);
    }
    if (used) return;
    const bool buttonHasFocus = dynamic_cast<QAbstractButton*>(focusWidget()) != nullptr;
    if (buttonHasFocus && key->character != 0 && !key->modifiers.alt && !key->modifiers.control &&
        TriggerMnemonic(QChar::fromLatin1(key->character)))
        return;
    event->ignore();
}

bool DialogWidget::TriggerMnemonic(QChar letter) {
    if (!letter.isLetterOrNumber() || !dialog_) return false;
    const QChar wanted = letter.toUpper();
    for (std::size_t i = 0; i < presenters_.size(); ++i) {
        Control* control = presenters_[i]->GetControl();
        if (!control || !control->IsEnabled() || !control->IsVisible()) continue;
        const QString text = ToQString(control->Text());
        const qsizetype mark = text.indexOf(u'&');
        if (mark < 0 || mark + 1 >= text.size() || text[mark + 1] == u'&' || text[mark + 1].toUpper() != wanted)
            continue;
        if (auto* button = dynamic_cast<ButtonPresenter*>(presenters_[i].get())) {
            if (QWidget* widget = button->FocusWidget()) {
                widget->setFocus(Qt::ShortcutFocusReason);
                button->Click();
                return true;
            }
            continue;
        }
        // A text or a group box: the focus goes to the next control that takes it.
        for (std::size_t j = i + 1; j < presenters_.size(); ++j) {
            if (QWidget* next = presenters_[j]->FocusWidget(); next && next->isEnabled()) {
                next->setFocus(Qt::ShortcutFocusReason);
                return true;
            }
        }
    }
    return false;
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!dialog_) return;
    UserInputScope scope;
    const StyleBits style = dialog_->Template() ? dialog_->Template()->style : 0;
    if ((style & style::SystemMenu) && !dialog_->Class().noCloseItem) {
        dialog_->UserSystemCommand(SystemCommandKind::Close);
        return;
    }
    // Many window managers draw a close button even on a window that asks
    // for none. A dialog without a Close item leaves by its own buttons, so
    // that close presses Cancel, else OK, with all they ask and refuse; a
    // dialog with neither (the wait box) is closed by its operation alone.
    for (const ControlId id : {IdCancel, IdOk}) {
        for (const auto& presenter : presenters_) {
            auto* button = dynamic_cast<ButtonPresenter*>(presenter.get());
            const QWidget* widget = presenter->FocusWidget();
            if (!button || presenter->Id() != id || !button->IsPushButton() || !widget || !widget->isEnabled())
                continue;
            button->Click();
            return;
        }
    }
}

void DialogWidget::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || applying_ || !dialog_ || !isVisible()) return;
    const ShowState now = isMinimized() ? ShowState::Minimized : isMaximized() ? ShowState::Maximized : ShowState::Normal;
    if (now == dialog_->GetShowState()) return;
    {
        UserInputScope scope;
        stateChanging_ = true;
        dialog_->UserSystemCommand(now == ShowState::Minimized   ? SystemCommandKind::Minimize
                                   : now == ShowState::Maximized ? SystemCommandKind::Maximize
                                                                 : SystemCommandKind::Restore);
        stateChanging_ = false;
    }
    // The window follows the layer's state, and changes its kind (owned, or
    // of its own while minimised), once the toolkit is done with this change.
    if (dialog_) QMetaObject::invokeMethod(this, [this] { ApplyShowState(); }, Qt::QueuedConnection);
}

void DialogWidget::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (applying_ || !dialog_ || !isVisible()) return;
    const Rect rect = dialog_->WindowRect();
    UserInputScope scope;
    dialog_->UserMoveWindow(Rect{x(), y(), x() + rect.Width(), y() + rect.Height()});
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (stretchId_ == 0) return;
    const QSize growth = (size() - templateSize_).expandedTo(QSize(0, 0));
    if (growth == growth_) return;
    growth_ = growth;
    for (const auto& presenter : presenters_) presenter->Place();
}

QRect DialogWidget::Stretched(const QRect& placed, ControlId id) const {
    if (growth_.isNull() || stretchId_ == 0 || !dialog_) return placed;
    if (id == stretchId_) return placed.adjusted(0, 0, growth_.width(), growth_.height());
    const Control* list = dialog_->FindControl(stretchId_);
    if (!list) return placed;
    const QRect stretch = BoundedRect(ToQRect(list->PixelRect()));
    QRect shown = placed;
    if (placed.left() >= stretch.left() + stretch.width()) shown.translate(growth_.width(), 0);
    if (placed.top() >= stretch.top() + stretch.height()) shown.translate(0, growth_.height());
    return shown;
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    if (!hasCaption_) {
        // A dialog without a caption still shows its frame.
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!dialog_) return;
    painter.setClipRegion(event->region());
    PainterDeviceContext dc(&painter, font(), palette().color(QPalette::Window));
    detail::HandlerScope scope;
    dialog_->Paint(dc, FromQRect(event->rect()));
}

}  // namespace win::qt
