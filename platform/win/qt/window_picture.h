#pragma once
// The picture of a top-level widget as a person sees it on a desktop: its
// contents with a caption bar (drawn by the style, as the window manager
// would draw one) and a thin frame, at the screen's pixel density (twice as
// many pixels each way on a screen scaled 2x).

#include <QImage>

class QWidget;

namespace win::qt {

QImage WindowPicture(QWidget& widget);

}  // namespace win::qt
