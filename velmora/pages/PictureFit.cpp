#include "velmora/pages/PictureFit.h"

namespace velmora {

namespace {

bool exceeds(QSizeF s, PictureFit::Limit limit) {
    return (limit.maxWidth > 0 && s.width() > limit.maxWidth) ||
           (limit.maxHeight > 0 && s.height() > limit.maxHeight);
}

// A number as the old number-to-text conversion writes it: a blank for the sign of a
// number that is not negative, "." as the decimal sign, no trailing zeros.
QString numberText(double v) {
    const float f = float(v);
    QString text = QString::number(double(f), 'g', 7);
    return f < 0 ? text : QLatin1Char(' ') + text;
}

} // namespace

QSizeF PictureFit::widthFirst(QSizeF size, double targetWidth, Limit limit) {
    if (size.width() <= 0 || size.height() <= 0 || targetWidth <= 0)
        return size;
    const double k = size.width() / targetWidth;
    QSizeF s(float(size.width() / k), float(size.height() / k));
    // Single precision as the boxes keep their sizes, so the step count matches theirs.
    for (int steps = 0; steps < maxSteps && exceeds(s, limit); ++steps) {
        s.setWidth(float(s.width() * 0.99));
        s.setHeight(float(s.height() * 0.99));
    }
    return s;
}

QSizeF PictureFit::within(QSizeF size, QSizeF box) {
    const double w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return size;
    const double kW = w / box.width();
    const double kH = h / box.height();
    QSizeF s = w > box.width() ? QSizeF(w / kW, h / kW) : QSizeF(w, h);
    if (s.height() > box.height())
        s = QSizeF(w / kH, h / kH);
    return s;
}

QString PictureFit::sizeText(QSizeF twips) {
    return numberText(twips.width() / 15) + QStringLiteral(" x ") + numberText(twips.height() / 15);
}

} // namespace velmora
