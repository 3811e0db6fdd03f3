#include "platform/win/qt/control_style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace win::qt {
namespace {

// Pixels between a check mark or radio mark and its text.
constexpr int kMarkToTextSpacing = 3;

class ControlStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return kMarkToTextSpacing;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

QStyle* DialogControlStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new ControlStyle;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace win::qt
