/*
 * Draws text, shapes and pictures given in twips through whatever painter the derived class
 * supplies, and measures text in twips. Each drawing call asks painter() anew and draws nothing
 * when it gets null. It then sets its own pen, brush and composition mode, since the painter still
 * carries those of the call before, and turns positions into device pixels with px(). Colours and
 * pictures pass through ink(), which makes them grey when that is switched on. Measuring needs no
 * painter, only metricsDevice().
 */
#include "platform/print/PainterSurface.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <numbers>

namespace plat::print {

namespace {

Qt::PenStyle penStyle(int drawStyle) {
    switch (drawStyle) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(int fillStyle) {
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    // Style 1 and unknown numbers leave the inside of a shape unpainted.
    default:
        return Qt::NoBrush;
    }
}

// DrawMode numbers of the old platform that a raster device can do; the rest draw as copy.
std::optional<QPainter::CompositionMode> rasterOp(int drawMode) {
    switch (drawMode) {
    case 4:
        return QPainter::RasterOp_NotSource;
    case 6:
        return QPainter::RasterOp_NotDestination;
    case 7:
        return QPainter::RasterOp_SourceXorDestination;
    case 9:
        return QPainter::RasterOp_SourceAndDestination;
    case 15:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return std::nullopt;
    }
}

// Qt takes arc angles in sixteenths of a degree: a quarter turn, pi/2, becomes 1440.
constexpr double kSixteenthsPerRadian = 180.0 / std::numbers::pi * 16.0;

} // namespace

QFont PainterSurface::qfont(const FontSpec& font) {
    QFont f(font.name);
    // Qt refuses a point size of zero or less, so such a font gets 10 points.
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethru);
    return f;
}

QPaintDevice* PainterSurface::metricsDevice() const {
    // 96 dpi gives 3779.5, rounded to 3780 dots per metre. The picture is kept and made anew only
    // when this number changes.
    int dpm = int(std::lround(dpi() / 0.0254));
    if (metricsImage_.isNull() || metricsImage_.dotsPerMeterX() != dpm) {
        metricsImage_ = QImage(1, 1, QImage::Format_RGB32);
        metricsImage_.setDotsPerMeterX(dpm);
        metricsImage_.setDotsPerMeterY(dpm);
    }
    return &metricsImage_;
}

QPointF PainterSurface::px(QPointF twips) const {
    // At 96 dpi, 1500 twips are 100 pixels, counted from the origin of the drawing area.
    return originPixels() + twips * (dpi() / 1440.0);
}

QRectF PainterSurface::px(const QRectF& twips) const {
    double k = dpi() / 1440.0;
    // The origin moves the corner only; the size is just scaled.
    return QRectF(px(twips.topLeft()), twips.size() * k);
}

QColor PainterSurface::ink(const QColor& color) const {
    if (!grey_)
        return color;
    const int g = qGray(color.rgb());
    return QColor(g, g, g, color.alpha());
}

QImage PainterSurface::ink(const QImage& picture) const {
    if (!grey_ || picture.isGrayscale())
        return picture;
    // In this format each pixel is one QRgb whose colour is not multiplied by its alpha, so the
    // loop can replace the colour and keep the transparency.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return grey;
}

void PainterSurface::applyPen(QPainter& p, const PenSpec& pen) const {
    double width = pen.width * dpi() / 1440.0;
    // Width 0 is Qt's pen of one device pixel at any scale. At 96 dpi a width of 15 twips is 1
    // pixel and takes it, while 30 twips gives a pen 2 pixels wide.
    QPen qpen(ink(pen.color), width <= 1.0 ? 0.0 : width, penStyle(pen.style));
    p.setPen(qpen);
    auto op = rasterOp(pen.mode);
    // Not every paint engine can do raster operations. Both branches set a mode, or the one from
    // an earlier shape would stay in force.
    if (op && p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        p.setCompositionMode(*op);
    else
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::applyFill(QPainter& p, const FillSpec& fill) const {
    p.setBrush(QBrush(ink(fill.color), brushStyle(fill.style)));
}

void PainterSurface::clear(const QColor&) {}

void PainterSurface::drawText(QPointF at, const QString& text, const FontSpec& font, const QColor& color,
                              std::optional<QColor> back) {
    QPainter* p = painter();
    if (!p)
        return;
    QFont f = qfont(font);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(f);
    // Measured on the painter's own device, so that the background and baseline fit the text as
    // drawn.
    QFontMetricsF fm(f, p->device());
    QPointF topLeft = px(at);
    if (back)
        p->fillRect(QRectF(topLeft, QSizeF(fm.horizontalAdvance(text), fm.lineSpacing())), ink(*back));
    p->setPen(ink(color));
    // The given point is the top left of the text, but Qt places text by its baseline, hence the
    // added ascent.
    p->drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), text);
}

void PainterSurface::drawLine(QPointF from, QPointF to, const PenSpec& pen) {
    QPainter* p = painter();
    if (!p)
        return;
    applyPen(*p, pen);
    p->drawLine(px(from), px(to));
}

void PainterSurface::drawRect(const QRectF& rect, const PenSpec& pen, const FillSpec& fill) {
    QPainter* p = painter();
    if (!p)
        return;
    applyPen(*p, pen);
    applyFill(*p, fill);
    p->drawRect(px(rect));
}

void PainterSurface::drawEllipse(const QRectF& bounds, bool full, double start, double end, bool pieStart,
                                 bool pieEnd, const PenSpec& pen, const FillSpec& fill) {
    QPainter* p = painter();
    if (!p)
        return;
    applyPen(*p, pen);
    applyFill(*p, fill);
    QRectF r = px(bounds);
    if (full) {
        p->drawEllipse(r);
        return;
    }
    // Angles are in radians and run counter-clockwise. From 3pi/2 to pi/2 the difference is -pi,
    // which becomes pi: the arc passes through angle 0. Equal angles give a full turn.
    double span = end - start;
    if (span <= 0)
        span += 2 * std::numbers::pi;
    int a = int(std::lround(start * kSixteenthsPerRadian));
    int s = int(std::lround(span * kSixteenthsPerRadian));
    // Only this closed shape takes the fill; an arc with one radius or none is just outlined.
    if (pieStart && pieEnd) {
        p->drawPie(r, a, s);
        return;
    }
    p->drawArc(r, a, s);
    auto radius = [&](double angle) {
        QPointF c = r.center();
        // Device y grows downwards, so the sine is subtracted: pi/2 ends at the top of the
        // ellipse.
        p->drawLine(
            c, QPointF(c.x() + r.width() / 2 * std::cos(angle), c.y() - r.height() / 2 * std::sin(angle)));
    };
    if (pieStart)
        radius(start);
    if (pieEnd)
        radius(end);
}

void PainterSurface::drawPoint(QPointF at, const PenSpec& pen) {
    QPainter* p = painter();
    if (!p)
        return;
    applyPen(*p, pen);
    QPen qpen = p->pen();
    qpen.setCapStyle(Qt::RoundCap);
    // A dashed or invisible pen style would spoil a single dot. With the round cap a wide pen
    // gives a disc.
    qpen.setStyle(Qt::SolidLine);
    p->setPen(qpen);
    p->drawPoint(px(at));
}

void PainterSurface::drawPicture(const QRectF& target, const QImage& picture, const QRectF& source,
                                 bool flipX, bool flipY) {
    QPainter* p = painter();
    if (!p)
        return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!flipX && !flipY) {
        p->drawImage(px(target), ink(picture), source);
        return;
    }
    QImage mirrored = ink(picture).mirrored(flipX, flipY);
    QRectF src = source;
    if (flipX)
        src.moveLeft(picture.width() - source.right());
    if (flipY)
        src.moveTop(picture.height() - source.bottom());
    p->drawImage(px(target), mirrored, src);
}

double PainterSurface::measureText(const QString& text, const FontSpec& font) const {
    QPaintDevice* d = metricsDevice();
    // The advance comes in device pixels and goes back to twips by the device's own resolution:
    // 100 pixels at 96 dpi are 1500 twips.
    return QFontMetricsF(qfont(font), d).horizontalAdvance(text) * 1440.0 / d->logicalDpiX();
}

double PainterSurface::lineHeight(const FontSpec& font) const {
    QPaintDevice* d = metricsDevice();
    // Line spacing includes the font's leading and matches the height of the background that
    // drawText() fills.
    return QFontMetricsF(qfont(font), d).lineSpacing() * 1440.0 / d->logicalDpiY();
}

double PainterSurface::averageCharWidth(const FontSpec& font) const {
    QPaintDevice* d = metricsDevice();
    return QFontMetricsF(qfont(font), d).averageCharWidth() * 1440.0 / d->logicalDpiX();
}

} // namespace plat::print
