#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace suite::test {

// How a window stands out of the free area of the screen (its outer rectangle and the
// area, in pixels); empty when it lies wholly inside.
inline QString offScreen(const plat::forms::Form& form) {
    using plat::forms::toPixels;
    const QRect outer(toPixels(form.left()), toPixels(form.top()), toPixels(form.width()),
                      toPixels(form.height()));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    if (free.contains(outer))
        return {};
    return QStringLiteral("%1 at %2,%3 %4 x %5 on %6 x %7")
        .arg(form.formName())
        .arg(outer.x())
        .arg(outer.y())
        .arg(outer.width())
        .arg(outer.height())
        .arg(free.width())
        .arg(free.height());
}

} // namespace suite::test
