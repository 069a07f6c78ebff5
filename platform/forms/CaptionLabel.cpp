#include "platform/forms/CaptionLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <climits>

namespace plat::forms {

namespace {

// Below this the text would no longer be read.
constexpr double kSmallestPoints = 6;
constexpr double kPointStep = 0.25;

} // namespace

CaptionLabel::CaptionLabel(QWidget* parent, bool roomForMarks) : QLabel(parent), roomForMarks_(roomForMarks) {
    if (roomForMarks_)
        keepRoomForMarks();
}

void CaptionLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange && roomForMarks_)
        keepRoomForMarks();
    QLabel::changeEvent(e);
}

// The stand-in of the old system font reports an ascent below the marks of its capitals;
// a caption at the label's top edge would lose the dots of Ä, Ö and Ü. The label keeps
// that much room above its text (the old font had it as its internal leading).
void CaptionLabel::keepRoomForMarks() {
    const QFontMetrics fm(font());
    const int over = std::max(0, -fm.boundingRect(QStringLiteral("ÄÖÜ")).top() - fm.ascent());
    setContentsMargins(0, over, 0, 0);
}

// Whether the caption shows whole in this font: a label that breaks its text holds its
// lines in its height and its longest word in its width; one that does not holds each
// line in its width.
bool CaptionLabel::holds(const QFont& font) const {
    const QString caption = text();
    if (caption.isEmpty())
        return true;
    const QFontMetrics metrics(font);
    const QRect area = contentsRect();
    if (!wordWrap()) {
        for (const QString& line : caption.split(QLatin1Char('\n')))
            if (metrics.horizontalAdvance(line) > area.width())
                return false;
        return true;
    }
    const QRect lines = metrics.boundingRect(QRect(0, 0, std::max(area.width(), 1), INT_MAX / 2),
                                             Qt::TextWordWrap | alignment(), caption);
    // The first line always shows, even where the font's line is a little taller than the label.
    const int line = std::max(metrics.lineSpacing(), metrics.height());
    const int linesNeeded = (lines.height() + line / 2) / line;
    const int linesHeld = std::max(1, area.height() / line);
    return lines.width() <= area.width() && linesNeeded <= linesHeld;
}

QFont CaptionLabel::drawnFont() const {
    const QFont own = font();
    if (fitValid_ && fitText_ == text() && fitSize_ == contentsRect().size() && fitWrap_ == wordWrap() &&
        fitFrom_ == own)
        return fitted_;
    fitText_ = text();
    fitSize_ = contentsRect().size();
    fitWrap_ = wordWrap();
    fitFrom_ = own;
    fitValid_ = true;
    fitted_ = own;
    if (holds(own) || own.pointSizeF() <= kSmallestPoints || contentsRect().isEmpty())
        return fitted_;
    QFont smaller = own;
    for (double points = own.pointSizeF() - kPointStep; points >= kSmallestPoints; points -= kPointStep) {
        smaller.setPointSizeF(points);
        if (holds(smaller)) {
            fitted_ = smaller;
            break;
        }
    }
    return fitted_;
}

void CaptionLabel::paintEvent(QPaintEvent* e) {
    const QFont drawn = drawnFont();
    if (drawn == font()) {
        QLabel::paintEvent(e);
        return;
    }
    // As the label draws its plain text, in the smaller font.
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(drawn);
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int inset = indent();
    if (inset < 0 && frameWidth())
        inset = QFontMetrics(drawn).horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + inset);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - inset);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + inset);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - inset);
    }
    style()->drawItemText(&painter, area, int(align) | (wordWrap() ? Qt::TextWordWrap : 0), palette(),
                          isEnabled(), text(), foregroundRole());
}

} // namespace plat::forms
