/*
 * Keeps one image as the drawing area and opens a painter on it when a drawing call first asks for
 * one. The painter stays open from call to call until the image itself is needed, for reading,
 * resizing or clearing, and the next drawing call then opens a new one. The base class does the
 * drawing; the overrides here tell the owner afterwards through the callback.
 */
#include "platform/print/ImageSurface.h"

namespace plat::print {

namespace {

// 96 dpi, so 15 twips make a pixel and point sizes match the screen.
constexpr int kDotsPerMeter = 3780;

QImage blank(QSize pixels, const QColor& back) {
    // A size of 0 by 50 becomes 1 by 50: an image without pixels is null, and no painter can begin
    // on it.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(back);
    return image;
}

} // namespace

ImageSurface::ImageSurface(QSize pixels, qint64 backColor) {
    setBackColor(backColor);
    image_ = blank(pixels, colorFromNumber(backColor));
}

ImageSurface::~ImageSurface() {
    endPainting();
}

const QImage& ImageSurface::image() {
    endPainting();
    return image_;
}

void ImageSurface::resize(QSize pixels) {
    endPainting();
    if (pixels.expandedTo(QSize(1, 1)) == image_.size())
        return;
    QImage grown = blank(pixels, colorFromNumber(backColor()));
    QPainter p(&grown);
    // A smaller size cuts off what lies beyond its right and bottom edges.
    p.drawImage(0, 0, image_);
    p.end();
    image_ = grown;
}

QPainter* ImageSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&image_)) {
            // A painter that could not begin is not kept, so the next drawing call tries again.
            painter_.reset();
            return nullptr;
        }
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return painter_.get();
}

void ImageSurface::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void ImageSurface::changed() {
    if (changed_)
        changed_();
}

QSizeF ImageSurface::outerTwips() const {
    // An image of 200 by 100 pixels is 3000 by 1500 twips.
    return QSizeF(image_.width() * 15.0, image_.height() * 15.0);
}

bool ImageSurface::finishPage() {
    endPainting();
    return true;
}

bool ImageSurface::finishDocument() {
    endPainting();
    changed();
    return true;
}

void ImageSurface::clear(const QColor& back) {
    endPainting();
    image_.fill(back);
    changed();
}

void ImageSurface::drawText(QPointF at, const QString& text, const FontSpec& font, const QColor& color,
                            std::optional<QColor> back) {
    PainterSurface::drawText(at, text, font, color, back);
    // The callback may fetch image(), which ends the painter; the next call can start on a new one
    // because it sets the pen, font and mode it needs itself.
    changed();
}

void ImageSurface::drawLine(QPointF from, QPointF to, const PenSpec& pen) {
    PainterSurface::drawLine(from, to, pen);
    changed();
}

void ImageSurface::drawRect(const QRectF& rect, const PenSpec& pen, const FillSpec& fill) {
    PainterSurface::drawRect(rect, pen, fill);
    changed();
}

void ImageSurface::drawEllipse(const QRectF& bounds, bool full, double start, double end, bool pieStart,
                               bool pieEnd, const PenSpec& pen, const FillSpec& fill) {
    PainterSurface::drawEllipse(bounds, full, start, end, pieStart, pieEnd, pen, fill);
    changed();
}

void ImageSurface::drawPoint(QPointF at, const PenSpec& pen) {
    PainterSurface::drawPoint(at, pen);
    changed();
}

void ImageSurface::drawPicture(const QRectF& target, const QImage& picture, const QRectF& source, bool flipX,
                               bool flipY) {
    PainterSurface::drawPicture(target, picture, source, flipX, flipY);
    changed();
}

} // namespace plat::print
