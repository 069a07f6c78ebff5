/*
 * Overrides the size and text spacing of check and option box indicators and passes other metrics
 * on to the base style; install() makes it the application's style.
 */
#include "platform/forms/ClassicStyle.h"

#include <QApplication>

namespace plat::forms {

ClassicStyle::ClassicStyle() = default;

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kIndicator;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return kLabelSpacing;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void ClassicStyle::install() {
    auto* widgets = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a widgets application there is nothing to style; a repeated call finds the style
    // already set and leaves it.
    if (!widgets || dynamic_cast<ClassicStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new ClassicStyle); // the application owns it
}

} // namespace plat::forms
