#pragma once

#include "platform/print/Surface.h"

#include <QFont>
#include <QImage>

class QPainter;
class QPaintDevice;

namespace plat::print {

// Shared drawing of the back-ends that paint through QPainter (printer, PDF, picture).
// Twips are turned into device pixels here; fonts keep their point size on the device.
class PainterSurface : public Surface {
public:
    // The Qt font for a font as the programs name it (family kept as given).
    static QFont qfont(const FontSpec& font);

protected:
    PainterSurface() = default;

    // The painter of the page being drawn, null when there is none.
    virtual QPainter* painter() = 0;
    // Device used for metrics (also when no page is open); by default a picture at dpi().
    virtual QPaintDevice* metricsDevice() const;
    // Device pixels per inch of the drawing.
    virtual double dpi() const = 0;
    // Where the drawing area starts on the device, in device pixels.
    virtual QPointF originPixels() const { return {}; }

    double twipsPerPixel() const override { return 1440.0 / dpi(); }
    void clear(const QColor& back) override;
    void drawText(QPointF at, const QString& text, const FontSpec& font, const QColor& color,
                  std::optional<QColor> back) override;
    void drawLine(QPointF from, QPointF to, const PenSpec& pen) override;
    void drawRect(const QRectF& rect, const PenSpec& pen, const FillSpec& fill) override;
    void drawEllipse(const QRectF& bounds, bool full, double start, double end, bool pieStart, bool pieEnd,
                     const PenSpec& pen, const FillSpec& fill) override;
    void drawPoint(QPointF at, const PenSpec& pen) override;
    void drawPicture(const QRectF& target, const QImage& picture, const QRectF& source, bool flipX,
                     bool flipY) override;
    double measureText(const QString& text, const FontSpec& font) const override;
    double lineHeight(const FontSpec& font) const override;
    double averageCharWidth(const FontSpec& font) const override;

    QPointF px(QPointF twips) const;
    QRectF px(const QRectF& twips) const;

    // Whether every colour of the document is drawn as its grey, pictures too: the paper's
    // grey, as the print dialog's choice asks, whatever prints it.
    void setGrey(bool grey) { grey_ = grey; }

private:
    QColor ink(const QColor& color) const;
    QImage ink(const QImage& picture) const;
    void applyPen(QPainter& p, const PenSpec& pen) const;
    void applyFill(QPainter& p, const FillSpec& fill) const;

    mutable QImage metricsImage_;
    bool grey_ = false;
};

} // namespace plat::print
