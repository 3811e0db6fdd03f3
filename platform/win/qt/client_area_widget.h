#pragma once
// The frame window's client area. It keeps its own picture, as the era's
// screen did: the program paints into it only what was marked invalid (with
// the background erased first when asked), so inverting a rectangle twice
// restores it; the toolkit's repaints only copy the picture. Mouse buttons,
// the wheel (as line scrolls) and keys go to the frame window.

#include <QImage>
#include <QRegion>
#include <QWidget>

class QMimeData;
#include <optional>
#include <string>
#include <vector>

#include "platform/win/frame_window.h"

namespace win::qt {

class ClientAreaWidget : public QWidget {
public:
    ClientAreaWidget(FrameWindow& window, QWidget* parent);

    void Detach() { window_ = nullptr; }
    void Invalidate(std::optional<Rect> rect, bool erase);
    bool HasInvalid() const { return !invalid_.isEmpty(); }
    // Has the program paint the invalid region into the picture, then shows it.
    void PaintInvalid();
    const QImage& Picture() const { return picture_; }
    void ApplyClassCursor();

    static constexpr QRgb Background = 0xFFFFFFFF;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Files of the host dropped here go to the window (UserDropFiles).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Paints into the picture; returns the region painted.
    QRegion PaintIntoPicture();
    bool AcceleratorWants(const QKeyEvent& event) const;
    static std::vector<std::string> DroppedFiles(const QMimeData* data);

    FrameWindow* window_;
    QImage picture_;
    QRegion invalid_;
    bool eraseInvalid_ = false;
    int wheelRemainder_ = 0;
};

}  // namespace win::qt
