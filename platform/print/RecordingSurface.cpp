/*
 * Turns drawing calls into Recorded entries instead of painting them. startDocument() empties the
 * current pages, startPage() adds one, each drawing method fills only the fields its kind uses and
 * passes the entry to add(), and finishDocument() files the pages with their title. Text is
 * measured by fixed formulas, without any real font.
 */
#include "platform/print/RecordingSurface.h"

namespace plat::print {

std::vector<Recorded> RecordedPage::ofKind(Recorded::Kind kind) const {
    std::vector<Recorded> out;
    for (const Recorded& r : items)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

std::vector<Recorded> RecordedPage::texts() const {
    return ofKind(Recorded::Kind::Text);
}

RecordingSurface::RecordingSurface(QSizeF paperTwips, QMarginsF marginsTwips)
    : paper_(paperTwips), margins_(marginsTwips) {
    setAutoNewPage(true);
}

QSizeF RecordingSurface::areaTwips() const {
    return {paper_.width() - margins_.left() - margins_.right(),
            paper_.height() - margins_.top() - margins_.bottom()};
}

bool RecordingSurface::startDocument() {
    if (failing_) {
        setError(QStringLiteral("Der Drucker ist nicht bereit."));
        return false;
    }
    // Cleared at the start and not at the end, so a finished document can still be read through
    // pages() until the next begins.
    pages_.clear();
    return true;
}

bool RecordingSurface::startPage() {
    // The page is added before failure is reported, so pages() also holds one whose start failed.
    pages_.emplace_back();
    return !failing_;
}

bool RecordingSurface::finishDocument() {
    // Copied and not moved, which keeps pages() filled. A document ended while failing_ is set is
    // listed too; only the result tells of the failure.
    documents_.push_back(pages_);
    titles_.push_back(jobTitle());
    return !failing_;
}

void RecordingSurface::abortDocument() {
    pages_.clear();
    ++killed_;
}

void RecordingSurface::add(Recorded r) {
    // A drawing made before any page was started opens one, as back() needs an element.
    if (pages_.empty())
        pages_.emplace_back();
    pages_.back().items.push_back(std::move(r));
}

void RecordingSurface::clear(const QColor& back) {
    Recorded r;
    r.kind = Recorded::Kind::Clear;
    r.color = back;
    add(r);
}

// The background colour is not recorded, so a test cannot check it.
void RecordingSurface::drawText(QPointF at, const QString& text, const FontSpec& font, const QColor& color,
                                std::optional<QColor>) {
    Recorded r;
    r.kind = Recorded::Kind::Text;
    r.from = at;
    r.text = text;
    r.font = font;
    r.color = color;
    add(r);
}

void RecordingSurface::drawLine(QPointF from, QPointF to, const PenSpec& pen) {
    Recorded r;
    r.kind = Recorded::Kind::Line;
    r.from = from;
    r.to = to;
    r.pen = pen;
    add(r);
}

void RecordingSurface::drawRect(const QRectF& rect, const PenSpec& pen, const FillSpec& fill) {
    Recorded r;
    r.kind = Recorded::Kind::Rect;
    r.rect = rect;
    r.pen = pen;
    r.fill = fill;
    add(r);
}

// The two pie flags are dropped; only the angles and the full flag tell an arc from a whole
// ellipse.
void RecordingSurface::drawEllipse(const QRectF& bounds, bool full, double start, double end, bool, bool,
                                   const PenSpec& pen, const FillSpec& fill) {
    Recorded r;
    r.kind = Recorded::Kind::Ellipse;
    r.rect = bounds;
    r.full = full;
    r.start = start;
    r.end = end;
    r.pen = pen;
    r.fill = fill;
    add(r);
}

void RecordingSurface::drawPoint(QPointF at, const PenSpec& pen) {
    Recorded r;
    r.kind = Recorded::Kind::Point;
    r.from = at;
    r.pen = pen;
    add(r);
}

void RecordingSurface::drawPicture(const QRectF& target, const QImage& picture, const QRectF& source,
                                   bool flipX, bool flipY) {
    Recorded r;
    r.kind = Recorded::Kind::Picture;
    r.rect = target;
    r.source = source;
    // Only the size is kept, not the pixels.
    r.pictureSize = picture.size();
    r.flipX = flipX;
    r.flipY = flipY;
    add(r);
}

double RecordingSurface::measureText(const QString& text, const FontSpec& font) const {
    // Five characters at size 12 measure 5 x 120 = 600 twips. QString counts UTF-16 units, so a
    // character outside the basic plane counts twice.
    return text.size() * averageCharWidth(font);
}

double RecordingSurface::lineHeight(const FontSpec& font) const {
    return font.size * 24.0;
}

double RecordingSurface::averageCharWidth(const FontSpec& font) const {
    return font.size * 10.0;
}

} // namespace plat::print
