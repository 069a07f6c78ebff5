#pragma once

#include "platform/print/PainterSurface.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

namespace plat::print {

// A surface on a picture: picture boxes and forms draw here and show the image. One page,
// no automatic new page; NewPage and EndDoc only end the drawing batch.
class ImageSurface : public PainterSurface {
public:
    // Size of the drawing area in pixels (15 twips a pixel).
    explicit ImageSurface(QSize pixels = QSize(1, 1), qint64 backColor = 0xFFFFFF);
    ~ImageSurface() override;

    // The picture drawn so far (ends any painting in progress first).
    const QImage& image();
    // New size of the drawing area; what was drawn stays at the top left, new room is BackColor.
    void resize(QSize pixels);
    QSize pixelSize() const { return image_.size(); }
    // Called after each drawing call, so the owner can repaint.
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

protected:
    QPainter* painter() override;
    QPaintDevice* metricsDevice() const override { return const_cast<QImage*>(&image_); }
    double dpi() const override { return 96.0; }
    bool paged() const override { return false; }
    QSizeF outerTwips() const override;
    QSizeF areaTwips() const override { return outerTwips(); }
    bool finishPage() override;
    bool finishDocument() override;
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

private:
    void endPainting();
    void changed();

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::function<void()> changed_;
};

} // namespace plat::print
