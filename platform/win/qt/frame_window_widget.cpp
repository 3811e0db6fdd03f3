#include "platform/win/qt/frame_window_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>

#include "platform/win/qt/client_area_widget.h"
#include "platform/win/qt/drive_bay_widget.h"
#include "platform/win/qt/menu_bar_presenter.h"
#include "platform/win/qt/modal_blocker.h"
#include "platform/win/qt/qt_text.h"
#include "platform/win/qt/resource_images.h"
#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/show_state.h"

namespace win::qt {

FrameWindowWidget::FrameWindowWidget(FrameWindow& window) : window_(&window) {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    client_ = new ClientAreaWidget(window, central);
    scrollBar_ = new QScrollBar(Qt::Vertical, central);
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    driveBay_ = new DriveBayWidget(central);
    // The user inserts the disk a box waits for while the box waits.
    ModalBlocker::Instance().Exempt(driveBay_);
    grid->addWidget(client_, 0, 0);
    grid->addWidget(scrollBar_, 0, 1);
    grid->addWidget(driveBay_, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    setCentralWidget(central);

    menus_ = new MenuBarPresenter(*menuBar(), window);
    menus_->Rebuild();
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) { ScrollAction(action); });
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] { ScrollReleased(); });

    setWindowTitle(ToQString(window.Title()));
    const QIcon icon = WindowIcon(window.Class().iconName);
    if (!icon.isNull()) {
        setWindowIcon(icon);
        // Dialogs and boxes without an icon of their own show the program's.
        QApplication::setWindowIcon(icon);
    }
    const Rect rect = window.WindowRect();
    setGeometry(ToQRect(rect));
    setEnabled(window.IsEnabled());
    ApplyScrollBar();
    driveBay_->Refresh();
    client_->setFocus();
}

FrameWindowWidget::~FrameWindowWidget() = default;

void FrameWindowWidget::Detach() {
    window_ = nullptr;
    client_->Detach();
    menus_->Detach();
}

void FrameWindowWidget::Changed(WindowChange what) {
    if (!window_) return;
    switch (what) {
    case WindowChange::Title: setWindowTitle(ToQString(window_->Title())); break;
    case WindowChange::Geometry: {
        applying_ = true;
        setGeometry(ToQRect(window_->WindowRect()));
        applying_ = false;
        break;
    }
    case WindowChange::ShowState: ApplyShowState(); break;
    case WindowChange::Enabled: setEnabled(window_->IsEnabled()); break;
    case WindowChange::ClassCursor: client_->ApplyClassCursor(); break;
    case WindowChange::ScrollBar: ApplyScrollBar(); break;
    case WindowChange::Focus:
        activateWindow();
        client_->setFocus();
        break;
    }
}

void FrameWindowWidget::ApplyShowState() {
    if (!window_) return;
    applying_ = true;
    ShowInState(*this, window_->GetShowState());
    applying_ = false;
}

void FrameWindowWidget::ApplyScrollBar() {
    if (!window_) return;
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(window_->ScrollMin(), window_->ScrollMax());
    // The era's thumb is a small square, not a proportional one.
    scrollBar_->setPageStep(1);
    scrollBar_->setSliderPosition(window_->ScrollPos());
    scrollBar_->setValue(window_->ScrollPos());
    scrollBar_->setVisible(window_->IsScrollBarShown());
}

void FrameWindowWidget::ScrollAction(int action) {
    if (!window_) return;
    std::optional<ScrollRequest> request;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: request = ScrollRequest::LineDown; break;
    case QAbstractSlider::SliderSingleStepSub: request = ScrollRequest::LineUp; break;
    case QAbstractSlider::SliderPageStepAdd: request = ScrollRequest::PageDown; break;
    case QAbstractSlider::SliderPageStepSub: request = ScrollRequest::PageUp; break;
    case QAbstractSlider::SliderToMinimum: request = ScrollRequest::Top; break;
    case QAbstractSlider::SliderToMaximum: request = ScrollRequest::Bottom; break;
    case QAbstractSlider::SliderMove:
        if (scrollBar_->isSliderDown()) {
            UserInputScope scope;
            window_->UserScroll(ScrollRequest::ThumbTrack, scrollBar_->sliderPosition());
            return;
        }
        break;
    default: break;
    }
    if (request) {
        UserInputScope scope;
        window_->UserScroll(*request, 0);
        if (window_) window_->UserScroll(ScrollRequest::EndScroll, 0);
    }
    // The program moves the thumb (SetScrollPos); until then it stays put.
    if (window_) scrollBar_->setSliderPosition(window_->ScrollPos());
}

void FrameWindowWidget::ScrollReleased() {
    if (!window_) return;
    {
        UserInputScope scope;
        window_->UserScroll(ScrollRequest::ThumbPosition, scrollBar_->sliderPosition());
        if (window_) window_->UserScroll(ScrollRequest::EndScroll, 0);
    }
    if (window_) ApplyScrollBar();
}

void FrameWindowWidget::Invalidate(std::optional<Rect> rect, bool erase) { client_->Invalidate(rect, erase); }
bool FrameWindowWidget::HasInvalid() const { return client_->HasInvalid(); }
void FrameWindowWidget::PaintInvalid() { client_->PaintInvalid(); }

void FrameWindowWidget::PaintNow() {
    client_->PaintInvalid();
    client_->repaint();
}

void FrameWindowWidget::MenuChanged(const MenuChange& change) { menus_->Apply(change); }

Rect FrameWindowWidget::ClientRect() const { return {0, 0, client_->width(), client_->height()}; }

Rect FrameWindowWidget::EstimatedClientRect(const FrameWindow& window) {
    const Rect outer = window.WindowRect();
    constexpr int kMenuBarHeight = 24;
    constexpr int kScrollBarWidth = 16;
    const int width = outer.Width() - (window.IsScrollBarShown() ? kScrollBarWidth : 0);
    const int height = outer.Height() - kMenuBarHeight;
    return {0, 0, std::max(width, 0), std::max(height, 0)};
}

void FrameWindowWidget::closeEvent(QCloseEvent* event) {
    // The layer decides: Close may ask, refuse, or destroy the window.
    event->ignore();
    if (!window_) return;
    UserInputScope scope;
    window_->UserSystemCommand(SystemCommandKind::Close);
}

void FrameWindowWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || applying_ || !window_) return;
    const ShowState now = isMinimized() ? ShowState::Minimized : isMaximized() ? ShowState::Maximized : ShowState::Normal;
    if (now == window_->GetShowState()) return;
    {
        UserInputScope scope;
        window_->UserSystemCommand(now == ShowState::Minimized   ? SystemCommandKind::Minimize
                                   : now == ShowState::Maximized ? SystemCommandKind::Maximize
                                                                 : SystemCommandKind::Restore);
    }
    // A window that refused the change is put back.
    if (window_ && window_->GetShowState() != now) ApplyShowState();
}

void FrameWindowWidget::ReportGeometry() {
    if (applying_ || !window_ || !isVisible()) return;
    const QRect frame = frameGeometry();
    UserInputScope scope;
    window_->UserMoveWindow(FromQRect(frame));
}

void FrameWindowWidget::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ReportGeometry();
}

void FrameWindowWidget::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ReportGeometry();
}

}  // namespace win::qt
