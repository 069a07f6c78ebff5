#pragma once

#include "platform/forms/Control.h"

#include <QColor>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <algorithm>

namespace suite::test {

// How many colours a control shows on the screen: a button without its picture shows its
// face and its edges only, a handful; a picture on it adds its own.
inline int coloursShown(const plat::forms::Control& c) {
    const QImage shot = c.widget()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            colours.insert(shot.pixel(x, y));
    return int(colours.size());
}

// How many of a control's pixels on the screen are of a clear colour, not a grey: a button's
// face and edges are greys, the symbols of our pictures are coloured.
inline int colouredPixelsShown(const plat::forms::Control& c) {
    const QImage shot = c.widget()->grab().toImage();
    int coloured = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            coloured +=
                std::max({p.red(), p.green(), p.blue()}) - std::min({p.red(), p.green(), p.blue()}) > 40;
        }
    return coloured;
}

} // namespace suite::test
