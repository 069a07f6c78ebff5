#pragma once

#include "platform/print/Surface.h"

#include <QMarginsF>
#include <QSizeF>
#include <QStringList>
#include <vector>

namespace plat::print {

// One drawing call as the recording surface keeps it; positions in twips from the top
// left of the drawing area.
struct Recorded {
    enum class Kind { Text, Line, Rect, Ellipse, Point, Picture, Clear };
    Kind kind = Kind::Text;
    QPointF from;              // Text: top left; Line: start; Point: position
    QPointF to;                // Line: end
    QRectF rect;               // Rect, Ellipse bounds, Picture target
    QString text;              // Text
    FontSpec font;             // Text
    QColor color;              // Text colour, Clear colour
    PenSpec pen;               // Line, Rect, Ellipse, Point
    FillSpec fill;             // Rect, Ellipse
    bool full = true;          // Ellipse: whole, not an arc
    double start = 0, end = 0; // Ellipse: arc angles in radians
    QRectF source;             // Picture: part taken, in picture pixels
    QSize pictureSize;         // Picture: the picture's own size in pixels
    bool flipX = false, flipY = false;
};

struct RecordedPage {
    std::vector<Recorded> items;
    // The text runs of the page, in drawing order.
    std::vector<Recorded> texts() const;
    std::vector<Recorded> ofKind(Recorded::Kind kind) const;
};

// A surface that keeps what is drawn, for tests. Text metrics are fixed so layouts are the
// same on every machine: a character is size x 10 twips wide, a line size x 24 twips high.
class RecordingSurface : public Surface {
public:
    // A4 paper without unprintable margins unless told otherwise.
    explicit RecordingSurface(QSizeF paperTwips = QSizeF(11906, 16838), QMarginsF marginsTwips = {});

    // Pages of the document being drawn (the last one may still be open).
    const std::vector<RecordedPage>& pages() const { return pages_; }
    // Documents ended by EndDoc, oldest first.
    const std::vector<std::vector<RecordedPage>>& documents() const { return documents_; }
    // The job title of each of those documents.
    const QStringList& titles() const { return titles_; }
    int killedDocuments() const { return killed_; }
    // Makes every device call fail from now on, as with no printer.
    void setFailing(bool on) { failing_ = on; }

protected:
    QSizeF outerTwips() const override { return paper_; }
    QSizeF areaTwips() const override;
    bool startDocument() override;
    bool startPage() override;
    bool finishDocument() override;
    void abortDocument() override;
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

private:
    void add(Recorded r);

    QSizeF paper_;
    QMarginsF margins_;
    std::vector<RecordedPage> pages_;
    std::vector<std::vector<RecordedPage>> documents_;
    QStringList titles_;
    int killed_ = 0;
    bool failing_ = false;
};

} // namespace plat::print
