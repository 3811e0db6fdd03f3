#pragma once
// The frame (main) window as a QMainWindow: the menu bar, the client area
// (ClientAreaWidget) with the vertical scroll bar at its right, and the
// drive bay at the foot. The window's title, icon (the class icon), show
// state and enabled state follow the layer window; the user's moves,
// resizes, minimise/maximise/restore and close go back to it.

#include <QMainWindow>

#include "platform/win/frame_window.h"
#include "platform/win/qt/window_presenter.h"

class QScrollBar;

namespace win::qt {

class ClientAreaWidget;
class DriveBayWidget;
class MenuBarPresenter;

class FrameWindowWidget : public QMainWindow, public WindowPresenter {
public:
    explicit FrameWindowWidget(FrameWindow& window);
    ~FrameWindowWidget() override;

    QWidget* TopWidget() override { return this; }
    void Detach() override;
    void Changed(WindowChange what) override;
    void Invalidate(std::optional<Rect> rect, bool erase) override;
    bool HasInvalid() const override;
    void PaintInvalid() override;
    void PaintNow() override;

    void MenuChanged(const MenuChange& change);
    // The client area's rectangle in client pixels.
    Rect ClientRect() const;
    // The same as a layer window of that rectangle would have before the
    // widgets are laid out (menu bar, scroll bar and bay taken off).
    static Rect EstimatedClientRect(const FrameWindow& window);

    ClientAreaWidget& ClientArea() { return *client_; }
    QScrollBar& ScrollBar() { return *scrollBar_; }
    DriveBayWidget& DriveBay() { return *driveBay_; }
    MenuBarPresenter& Menus() { return *menus_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyShowState();
    void ApplyScrollBar();
    void ScrollAction(int action);
    void ScrollReleased();
    void ReportGeometry();

    FrameWindow* window_;
    ClientAreaWidget* client_;
    QScrollBar* scrollBar_;
    DriveBayWidget* driveBay_;
    MenuBarPresenter* menus_;
    bool applying_ = false;
};

}  // namespace win::qt
