#include "platform/win/qt/window_image.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include "platform/win/qt/screen_backend.h"
#include "platform/win/qt/window_picture.h"
#include "platform/win/qt/window_presenter.h"
#include "platform/win/window.h"

namespace win::qt {

QImage WindowPicture(QWidget& widget) {
    const QPixmap content = widget.grab();
    const bool captioned = !widget.windowFlags().testFlag(Qt::FramelessWindowHint);
    QStyleOptionTitleBar caption;
    caption.initFrom(&widget);
    caption.text = widget.windowTitle();
    caption.icon = widget.windowIcon();
    caption.titleBarFlags = widget.windowFlags();
    caption.titleBarState = 0;
    caption.state |= QStyle::State_Active;
    caption.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu;
    if (widget.windowFlags().testFlag(Qt::WindowCloseButtonHint)) caption.subControls |= QStyle::SC_TitleBarCloseButton;
    if (widget.windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) caption.subControls |= QStyle::SC_TitleBarMinButton;
    if (widget.windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) caption.subControls |= QStyle::SC_TitleBarMaxButton;
    const int captionHeight = captioned ? widget.style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, &widget) : 0;
    constexpr int kBorder = 1;
    const qreal ratio = std::max<qreal>(content.devicePixelRatio(), 1);
    const QSize size(static_cast<int>(content.width() / ratio) + 2 * kBorder,
                     static_cast<int>(content.height() / ratio) + captionHeight + 2 * kBorder);
    // At the screen's own pixel density, so a picture of a scaled screen
    // shows what its pixels show.
    QImage picture(size * ratio, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(widget.palette().color(QPalette::Window));
    QPainter painter(&picture);
    if (captioned) {
        caption.rect = QRect(kBorder, kBorder, size.width() - 2 * kBorder, captionHeight);
        caption.palette = widget.palette();
        widget.style()->drawComplexControl(QStyle::CC_TitleBar, &caption, &painter, &widget);
    }
    painter.drawPixmap(kBorder, kBorder + captionHeight, content);
    painter.setPen(widget.palette().color(QPalette::Shadow));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return picture;
}

bool SaveWindowImage(const Window& window, const std::string& pngPath) {
    ScreenBackend* backend = ScreenBackend::Instance();
    if (!backend) return false;
    WindowPresenter* presenter = backend->PresenterOf(window.Handle());
    if (!presenter) return false;
    return WindowPicture(*presenter->TopWidget()).save(QString::fromLocal8Bit(pngPath.c_str()), "PNG");
}

}  // namespace win::qt
