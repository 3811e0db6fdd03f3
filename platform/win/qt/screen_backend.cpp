#include "platform/win/qt/screen_backend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/qt/application_instance.h"
#include "platform/win/qt/client_area_widget.h"
#include "platform/win/qt/control_presenter.h"
#include "platform/win/qt/cursor_shapes.h"
#include "platform/win/qt/dialog_font.h"
#include "platform/win/qt/dialog_widget.h"
#include "platform/win/qt/frame_window_widget.h"
#include "platform/win/qt/message_box_window.h"
#include "platform/win/qt/modal_blocker.h"
#include "platform/win/qt/painter_device_context.h"
#include "platform/win/qt/qt_text.h"

namespace win::qt {
namespace {

ScreenBackend*& Installed() {
    static ScreenBackend* backend = nullptr;
    return backend;
}

// Set when the process ends: the toolkit's own statics may be gone by the
// time the backend is destroyed, so its widgets are then left alone.
bool g_processEnding = false;

void NoteProcessEnding() { g_processEnding = true; }

}  // namespace

UserInputScope::UserInputScope() {
    if (ScreenBackend* backend = ScreenBackend::Instance()) ++backend->inputDepth_;
}

UserInputScope::~UserInputScope() {
    if (ScreenBackend* backend = ScreenBackend::Instance()) --backend->inputDepth_;
}

ScreenBackend::ScreenBackend() {
    EnsureApplication();
    // The layer's hold on the installed backend must exist before the
    // handler is registered, so that the handler runs before it lets go.
    (void)CurrentBackend();
    static const bool registered = std::atexit(NoteProcessEnding) == 0;
    (void)registered;
    Installed() = this;
}

ScreenBackend::~ScreenBackend() {
    if (Installed() == this) Installed() = nullptr;
    for (auto& [handle, presenter] : presenters_) presenter->Detach();
    if (g_processEnding) return;
    for (auto& [handle, presenter] : presenters_) delete presenter->TopWidget();
    presenters_.clear();
    for (const QPointer<QWidget>& widget : buried_) delete widget.data();
    buried_.clear();
    if (overrideCursor_) QApplication::restoreOverrideCursor();
}

ScreenBackend* ScreenBackend::Instance() { return Installed(); }

// ---- lookups -------------------------------------------------------------

WindowPresenter* ScreenBackend::PresenterOf(WindowHandle handle) const {
    const auto found = presenters_.find(handle);
    return found == presenters_.end() ? nullptr : found->second;
}

DialogWidget* ScreenBackend::DialogWidgetOf(const Window& window) const {
    return dynamic_cast<DialogWidget*>(PresenterOf(window.Handle()));
}

FrameWindowWidget* ScreenBackend::FrameWidgetOf(const Window& window) const {
    return dynamic_cast<FrameWindowWidget*>(PresenterOf(window.Handle()));
}

FrameWindowWidget* ScreenBackend::MainFrameWidget() const {
    return dynamic_cast<FrameWindowWidget*>(PresenterOf(mainWindow_));
}

ControlPresenter* ScreenBackend::PresenterOfControl(const Control& control) const {
    DialogWidget* dialog = DialogWidgetOf(control.Owner());
    if (!dialog) return nullptr;
    return dialog->PresenterFor(control);
}

QWidget* ScreenBackend::OwnerWidgetFor(const Window* parent) const {
    if (parent) {
        if (WindowPresenter* presenter = PresenterOf(parent->Handle())) return presenter->TopWidget();
    }
    if (WindowPresenter* main = PresenterOf(mainWindow_)) return main->TopWidget();
    return nullptr;
}

// ---- measures --------------------------------------------------------------

Rect ScreenBackend::DesktopRect() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) return FromQRect(screen->availableGeometry());
    return {0, 0, 640, 480};
}

Size ScreenBackend::DialogBaseUnits(const DialogFont& font) { return BaseUnitsOf(DialogQFont(font)); }

std::unique_ptr<DeviceContext> ScreenBackend::MeasuringContext(const Window& window) {
    if (const auto* dialog = dynamic_cast<const Dialog*>(&window)) {
        const DialogFont font = dialog->Template() ? dialog->Template()->font : DialogFont{};
        return std::make_unique<PainterDeviceContext>(nullptr, DialogQFont(font), QColor(Qt::white));
    }
    return std::make_unique<PainterDeviceContext>(nullptr, WindowQFont(), QColor(Qt::white));
}

Rect ScreenBackend::FrameClientRect(const FrameWindow& window) {
    if (FrameWindowWidget* widget = FrameWidgetOf(window)) return widget->ClientRect();
    return FrameWindowWidget::EstimatedClientRect(window);
}

// ---- presentation ------------------------------------------------------------

void ScreenBackend::WindowCreated(Window& window) {
    if (PresenterOf(window.Handle())) return;
    if (auto* frame = dynamic_cast<FrameWindow*>(&window)) {
        auto* widget = new FrameWindowWidget(*frame);
        presenters_[window.Handle()] = widget;
        if (mainWindow_ == NoWindow || !FindWindow(mainWindow_)) mainWindow_ = window.Handle();
        switch (frame->GetShowState()) {
        case ShowState::Hidden: break;
        case ShowState::Normal: widget->showNormal(); break;
        case ShowState::Minimized: widget->showMinimized(); break;
        case ShowState::Maximized: widget->showMaximized(); break;
        }
        widget->ClientArea().setFocus();
        return;
    }
    if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
        // Every dialog belongs to a window (its parent, else the main
        // window), so that it stays above that window.
        auto* widget = new DialogWidget(*dialog, OwnerWidgetFor(dialog->Parent()));
        presenters_[window.Handle()] = widget;
        widget->ShowFirstTime();
    }
}

void ScreenBackend::WindowDestroyed(Window& window) {
    const auto found = presenters_.find(window.Handle());
    if (found == presenters_.end()) return;
    WindowPresenter* presenter = found->second;
    presenters_.erase(found);
    if (window.Handle() == mainWindow_) mainWindow_ = NoWindow;
    presenter->Detach();
    QWidget* widget = presenter->TopWidget();
    widget->hide();
    // Windows it owned live on (the layer keeps them): they move to the
    // main window, so that deleting this widget later does not take them.
    QWidget* heir = OwnerWidgetFor(nullptr);
    for (auto& [handle, other] : presenters_) {
        QWidget* owned = other->TopWidget();
        if (owned->parentWidget() != widget) continue;
        const bool visible = owned->isVisible();
        owned->setParent(heir == widget ? nullptr : heir, owned->windowFlags());
        if (visible) owned->show();
    }
    BuryWidget(widget);
}

void ScreenBackend::WindowChanged(Window& window, WindowChange what) {
    if (what == WindowChange::ClassCursor) {
        // A class cursor belongs to every window of the class.
        for (auto& [handle, presenter] : presenters_) {
            Window* other = FindWindow(handle);
            if (other && other->ClassName() == window.ClassName()) presenter->Changed(what);
        }
        return;
    }
    if (WindowPresenter* presenter = PresenterOf(window.Handle())) presenter->Changed(what);
}

void ScreenBackend::ControlChanged(Control& control, ControlChange what) {
    if (DialogWidget* dialog = DialogWidgetOf(control.Owner())) dialog->ControlChanged(control, what);
}

void ScreenBackend::MenuChanged(FrameWindow& window, const MenuChange& change) {
    if (FrameWindowWidget* widget = FrameWidgetOf(window)) widget->MenuChanged(change);
}

void ScreenBackend::Invalidate(Window& window, std::optional<Rect> rect, bool erase) {
    if (WindowPresenter* presenter = PresenterOf(window.Handle())) presenter->Invalidate(rect, erase);
}

void ScreenBackend::UpdateWindow(Window& window) {
    if (WindowPresenter* presenter = PresenterOf(window.Handle())) presenter->PaintNow();
}

void ScreenBackend::CursorChanged(const Cursor& current) {
    // As in the era, a cursor set by the program lasts only while the
    // program keeps the pointer busy: the wait cursor shows over every
    // window; any other choice gives each window its class cursor back.
    if (current.GetKind() != Cursor::Kind::Wait) {
        if (overrideCursor_) QApplication::restoreOverrideCursor();
        overrideCursor_ = false;
        return;
    }
    if (!overrideCursor_) QApplication::setOverrideCursor(CursorShape(current));
    overrideCursor_ = true;
}

void ScreenBackend::Beep(BeepKind) { QApplication::beep(); }

// ---- loops -------------------------------------------------------------------

void ScreenBackend::SchedulePump() {
    if (pumpScheduled_) return;
    pumpScheduled_ = true;
    QMetaObject::invokeMethod(
        &pumpContext_,
        [this] {
            pumpScheduled_ = false;
            Pump();
        },
        Qt::QueuedConnection);
}

void ScreenBackend::PaintAllInvalid() {
    std::vector<WindowHandle> invalid;
    for (const auto& [handle, presenter] : presenters_) {
        if (presenter->HasInvalid()) invalid.push_back(handle);
    }
    for (const WindowHandle handle : invalid) {
        if (WindowPresenter* presenter = PresenterOf(handle)) presenter->PaintInvalid();
    }
}

void ScreenBackend::Pump() {
    // Pumps nest as the loops do: a handler that runs a modal dialog pumps
    // again from inside the dialog's loop.
    for (int round = 0; round < 100; ++round) {
        MessageQueue::Instance().DeliverAll();
        if (!MessageQueue::Instance().IsEmpty()) continue;
        PaintAllInvalid();
        if (MessageQueue::Instance().IsEmpty()) break;
    }
    DeleteBuriedWidgets();
}

void ScreenBackend::WaitForEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void ScreenBackend::BuryWidget(QWidget* widget) { buried_.emplace_back(widget); }

void ScreenBackend::DeleteBuriedWidgets() {
    if (inputDepth_ > 0 || buried_.empty()) return;
    std::vector<QPointer<QWidget>> buried;
    buried.swap(buried_);
    for (const QPointer<QWidget>& widget : buried) delete widget.data();
}

void ScreenBackend::RunModal(Dialog& dialog) {
    // While a modal loop runs no buried widget is deleted: it may own the
    // dialog's widget.
    UserInputScope scope;
    ModalScope modal(DialogWidgetOf(dialog));
    while (dialog.Exists() && !dialog.HasEnded()) {
        Pump();
        if (!dialog.Exists() || dialog.HasEnded()) break;
        WaitForEvents();
    }
}

ButtonChoice ScreenBackend::RunMessageBox(const MessageBoxRequest& request) {
    Window* owner = FindWindow(request.owner);
    UserInputScope scope;  // the box's owner is not deleted under it
    QWidget* const blocked = owner ? OwnerWidgetFor(owner) : OwnerWidgetFor(nullptr);
    // A box over a minimised window would not show before that window is
    // restored: it goes over the nearest of its owners that shows, and
    // still blocks its own.
    QWidget* shownOver = blocked;
    while (shownOver && shownOver->isMinimized() && shownOver->parentWidget())
        shownOver = shownOver->parentWidget()->window();
    MessageBoxWindow box(request, shownOver);
    ModalScope modal(&box, blocked);
    box.ShowModal();
    while (!box.Choice()) {
        Pump();
        if (box.Choice()) break;
        WaitForEvents();
    }
    box.hide();
    return *box.Choice();
}

int ScreenBackend::RunMessageLoop(FrameWindow& mainWindow) {
    // A quit asked for before the loop began ends it at once.
    while (!quit_ && mainWindow.Exists()) {
        Pump();
        if (quit_ || !mainWindow.Exists()) break;
        WaitForEvents();
    }
    const int exitCode = quit_ ? quitCode_ : 0;
    quit_ = false;
    return exitCode;
}

void ScreenBackend::DispatchWaiting() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    Pump();
}

void ScreenBackend::MessagePosted() { SchedulePump(); }

void ScreenBackend::QuitRequested(int exitCode) {
    quit_ = true;
    quitCode_ = exitCode;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void ScreenBackend::Note(std::string_view) {}

void ScreenBackend::ExitProcess(int exitCode) {
    std::fflush(nullptr);
    // The toolkit and the layer's windows are left to the system: tearing
    // them down in static destructors could call into freed objects.
    std::_Exit(exitCode);
}

}  // namespace win::qt
