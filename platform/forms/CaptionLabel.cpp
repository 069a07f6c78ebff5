#include "platform/forms/CaptionLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <cmath>

namespace plat::forms {

namespace {

// Below this the text would no longer be read.
constexpr double kSmallestPoints = 6;
constexpr double kPointStep = 0.25;

int marksAbove(const QFontMetrics& metrics) {
    return std::max(0, -metrics.boundingRect(QStringLiteral("ÄÖÜ")).top() - metrics.ascent());
}

} // namespace

CaptionLabel::CaptionLabel(QWidget* parent, bool roomForMarks)
    : QLabel(parent), roomForMarks_(roomForMarks) {}

// The stand-in of the old system font reports an ascent below the marks of its capitals;
// a caption at the label's top edge would lose the dots of Ä, Ö and Ü. A label keeps that
// much room above its text (the old font had it as its internal leading), for the font it
// draws in: a font far larger than the label is drawn smaller and needs only that one's room.
int CaptionLabel::marksRoom(const QFont& font) {
    return marksAbove(QFontMetrics(font));
}

int CaptionLabel::markRoom(const QFontMetrics& metrics) const {
    return roomForMarks_ ? marksAbove(metrics) : 0;
}

// Inside the frame.
QRect CaptionLabel::inside() const {
    return contentsRect();
}

// Where the caption's lines lie in this font.
QRect CaptionLabel::area(const QFontMetrics& metrics) const {
    return inside().adjusted(0, markRoom(metrics), 0, 0);
}

// Where the label draws its text in this font: its lines' area less margin and indent.
QRect CaptionLabel::textRoom(const QFontMetrics& metrics) const {
    QRect room = area(metrics).adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int inset = indent();
    if (inset < 0 && frameWidth())
        inset = metrics.horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + inset);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - inset);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + inset);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - inset);
    }
    return room;
}

// Whether the letters of a caption on one line lie inside the control's height where the
// label draws them: a font far taller than its box would be cut off below.
bool CaptionLabel::inkHeld(const QFontMetrics& metrics) const {
    const QString caption = text();
    const QRect ink = metrics.tightBoundingRect(caption);
    if (ink.isEmpty())
        return true;
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const int baseline = metrics.boundingRect(textRoom(metrics), flags, caption).top() + metrics.ascent();
    return baseline + ink.top() >= inside().top() && baseline + ink.bottom() <= inside().bottom();
}

// Whether the caption shows whole at this size: a label that breaks its text holds its
// lines in its height and its longest word in its width; one that does not holds each
// line in its width; the letters of a single line lie in its height.
bool CaptionLabel::holds(double points) {
    const QString caption = text();
    if (caption.isEmpty())
        return true;
    QFont font = fitFrom_;
    font.setPointSizeF(points);
    const QFontMetrics metrics(font);
    const QRect room = area(metrics);
    if (!wordWrap()) {
        const QStringList lines = caption.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > room.width())
                return false;
        return lines.size() > 1 || inkHeld(metrics);
    }
    const QRect lines = metrics.boundingRect(QRect(0, 0, std::max(room.width(), 1), INT_MAX / 2),
                                             Qt::TextWordWrap | alignment(), caption);
    // The first line always shows, even where the font's line is a little taller than the
    // label, as long as its letters do.
    const int line = std::max(metrics.lineSpacing(), metrics.height());
    const int linesNeeded = (lines.height() + line / 2) / line;
    const int linesHeld = std::max(1, room.height() / line);
    return lines.width() <= room.width() && linesNeeded <= linesHeld && (linesNeeded > 1 || inkHeld(metrics));
}

QFont CaptionLabel::drawnFont() const {
    // The fit only remembers what it found; the caption stays as it is.
    return const_cast<CaptionLabel*>(this)->fit();
}

// The sizes tried are the control's own and then a quarter point less each, down to the
// smallest; the largest that holds the caption is drawn. Each size tried loads a font, and a
// font of 2,000 points is thousands of quarter points from one a clock of 19 pixels holds,
// so the search starts where the size is likely (where it was for the last caption of this
// length, or where the width measured at the own size says) and widens its steps from there
// until it passes the size, then halves the gap.
QFont CaptionLabel::fit() {
    const QFont own = font();
    const QSize box = inside().size();
    const QString caption = text();
    const bool sameBox = fitFrom_ == own && fitBox_ == box && fitWrap_ == wordWrap();
    if (sameBox && fitText_ == caption)
        return fitted_;
    const bool sameLength = sameBox && fitLength_ == caption.size();
    const double lastPoints = fitted_.pointSizeF();
    fitFrom_ = own;
    fitBox_ = box;
    fitWrap_ = wordWrap();
    fitText_ = caption;
    fitLength_ = caption.size();
    fitted_ = own;

    const double ownPoints = own.pointSizeF();
    if (ownPoints <= kSmallestPoints || box.isEmpty())
        return fitted_;
    // Step k is the size ownPoints - k quarter points; step 0 is the own size.
    const int last = int(std::floor((ownPoints - kSmallestPoints) / kPointStep + 1e-9));
    if (last < 1)
        return fitted_;
    const auto points = [&](int step) { return ownPoints - step * kPointStep; };
    const auto fits = [&](int step) { return step == 0 ? holds(ownPoints) : holds(points(step)); };

    int start = 0;
    if (sameLength) {
        start = std::clamp(int(std::lround((ownPoints - lastPoints) / kPointStep)), 0, last);
    } else {
        if (fits(0))
            return fitted_;
        // The width a caption takes grows about as its font: the size that would just
        // hold its widest line (for a label that breaks its text, its whole area).
        const QFontMetrics metrics(own);
        const QRect room = area(metrics);
        double share = 1;
        if (!wordWrap()) {
            int widest = 1;
            for (const QString& line : caption.split(QLatin1Char('\n')))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            share = double(std::max(room.width(), 1)) / widest;
        } else {
            const double needed =
                double(std::max(metrics.horizontalAdvance(caption), 1)) * metrics.lineSpacing();
            share = std::sqrt(double(std::max(room.width(), 1)) * std::max(room.height(), 1) / needed);
        }
        start =
            std::clamp(int(std::ceil((ownPoints - ownPoints * std::min(share, 1.0)) / kPointStep)), 1, last);
    }

    // below: a step known not to hold (-1: none known yet); held: one known to hold.
    int below = -1, held = -1;
    if (fits(start)) {
        held = start;
        for (int stride = 1; held > 0; stride *= 2) {
            const int step = std::max(held - stride, 0);
            if (!fits(step)) {
                below = step;
                break;
            }
            held = step;
        }
    } else {
        below = start;
        for (int stride = 1; held < 0; stride *= 2) {
            if (below == last)
                return fitted_; // not even the smallest size holds it
            const int step = std::min(below + stride, last);
            if (fits(step))
                held = step;
            else
                below = step;
        }
    }
    while (below >= 0 && held - below > 1) {
        const int middle = below + (held - below) / 2;
        if (fits(middle))
            held = middle;
        else
            below = middle;
    }
    if (held > 0)
        fitted_.setPointSizeF(points(held));
    return fitted_;
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    const QFont drawn = drawnFont();
    // As the label draws its plain text, in the font that holds it.
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(drawn);
    const QFontMetrics metrics(drawn);
    const QRect room = textRoom(metrics);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // A caption taller than its room would be clipped to it, and the marks of capitals on
    // its first line with it: it is clipped to the control's inside instead.
    painter.setClipRect(inside());
    style()->drawItemText(&painter, room, int(align) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip,
                          palette(), isEnabled(), text(), foregroundRole());
}

} // namespace plat::forms
