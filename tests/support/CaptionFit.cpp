#include "tests/support/CaptionFit.h"

#include "platform/forms/CaptionLabel.h"
#include "platform/forms/Form.h"
#include "platform/forms/TitleBar.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

namespace suite::test {

using plat::forms::Kind;

namespace {

// The text drawn for a caption: "&Datei" shows "Datei", "A&&B" shows "A&B".
QString shownText(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

// The font a caption is drawn in: a label's or panel's may be smaller than its own, to hold it.
QFont drawnFont(const QWidget& w) {
    if (auto* label = dynamic_cast<const plat::forms::CaptionLabel*>(&w))
        return label->drawnFont();
    return w.font();
}

// Pixels of the control's width that are not for its text.
int decoration(Kind kind, const QWidget& w) {
    const QStyle* style = w.style();
    switch (kind) {
    case Kind::CheckBox:
    case Kind::Check3D:
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
    case Kind::OptionButton:
    case Kind::Option3D:
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w);
    case Kind::CommandButton:
    case Kind::Command3D:
    case Kind::Ribbon:
        return 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w);
    case Kind::Frame:
    case Kind::Frame3D:
        return 16; // the title sits inside the frame's rounded corners
    case Kind::Panel3D:
        if (auto* l = qobject_cast<const QLabel*>(&w))
            return 2 * l->frameWidth();
        return 0;
    default:
        return 0;
    }
}

bool hasCaption(Kind kind) {
    switch (kind) {
    case Kind::Label:
    case Kind::CommandButton:
    case Kind::Command3D:
    case Kind::CheckBox:
    case Kind::Check3D:
    case Kind::OptionButton:
    case Kind::Option3D:
    case Kind::Ribbon:
    case Kind::Frame:
    case Kind::Frame3D:
    case Kind::Panel3D:
        return true;
    default:
        return false;
    }
}

// Where the text lies in the control, in its own pixels: after the box of a check or
// option box, in the middle of a button or panel, as a label aligns it.
QRect textRect(Kind kind, const QWidget& w, QSize text) {
    const int lead = decoration(kind, w);
    const int middle = (w.height() - text.height()) / 2;
    switch (kind) {
    case Kind::CommandButton:
    case Kind::Command3D:
    case Kind::Ribbon:
    case Kind::Panel3D:
        return QRect(QPoint((w.width() - text.width()) / 2, middle), text);
    case Kind::Frame:
    case Kind::Frame3D:
        return QRect(QPoint(lead / 2, 0), text);
    default:
        break;
    }
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        const QRect area = label->contentsRect();
        const Qt::Alignment align = label->alignment();
        const int x = align & Qt::AlignRight     ? area.right() + 1 - text.width()
                      : align & Qt::AlignHCenter ? area.left() + (area.width() - text.width()) / 2
                                                 : area.left();
        const int y = align & Qt::AlignVCenter  ? area.top() + (area.height() - text.height()) / 2
                      : align & Qt::AlignBottom ? area.bottom() + 1 - text.height()
                                                : area.top();
        return QRect(QPoint(x, y), text);
    }
    return QRect(QPoint(lead, middle), text);
}

// A caption that fits its control, with where its text lies in the control's container.
struct PlacedCaption {
    const plat::forms::Control* control;
    QString text;
    QRect rect;
    QRect ink; // rect less the blank the font keeps beside the first and last letter
};

// The captions too big for their controls; the others with their places.
std::vector<CaptionOverflow> measure(const plat::forms::Form& form, std::vector<PlacedCaption>& placed) {
    std::vector<CaptionOverflow> found;
    for (plat::forms::Control* c : form.controls()) {
        QWidget* w = c->widget();
        if (!w || !hasCaption(c->kind()))
            continue;
        const QString text = shownText(c->get(QStringLiteral("Caption")).toString());
        if (text.trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(drawnFont(*w));
        const int room = w->width() - decoration(c->kind(), *w);
        const auto place = [&](QSize size) {
            const QRect rect = textRect(c->kind(), *w, size).translated(w->pos());
            QRect ink = rect;
            if (!text.contains(QLatin1Char('\n')))
                ink.adjust(std::max(0, metrics.leftBearing(text.front())), 0,
                           -std::max(0, metrics.rightBearing(text.back())), 0);
            placed.push_back({c, text, rect, ink});
        };
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->wordWrap()) {
            // Its lines against the lines its height holds; the first line always shows,
            // even where the font's line is a little taller than the label.
            const QRect lines = metrics.boundingRect(QRect(0, 0, std::max(room, 1), INT_MAX / 2),
                                                     Qt::TextWordWrap | label->alignment(), text);
            const int line = std::max(metrics.lineSpacing(), metrics.height());
            const int linesNeeded = (lines.height() + line / 2) / line;
            const int linesHeld = std::max(1, label->contentsRect().height() / line);
            if (lines.width() > room)
                found.push_back({c->fullName(), text, lines.width(), room, {}});
            else if (linesNeeded > linesHeld) // told in pixels of height
                found.push_back({c->fullName(), text, lines.height(), w->height(), {}});
            else
                place(QSize(lines.width(), std::min(lines.height(), label->contentsRect().height())));
            continue;
        }
        int needed = 0;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            needed = std::max(needed, metrics.horizontalAdvance(line));
        if (needed > room)
            found.push_back({c->fullName(), text, needed, room, {}});
        else
            place(QSize(needed, std::min(int(lines.size()) * metrics.height(), w->height())));
    }
    return found;
}

// Lines and shapes draw their stroke and leave the rest of their rectangle clear.
bool strokeOnly(const plat::forms::Form& form, const QWidget* w) {
    for (const plat::forms::Control* c : form.controls())
        if (c->widget() == w)
            return c->kind() == Kind::Line || c->kind() == Kind::Shape;
    return false;
}

} // namespace

std::vector<CaptionOverflow> CaptionFit::overflows(const plat::forms::Form& form) {
    std::vector<PlacedCaption> placed;
    return measure(form, placed);
}

std::vector<CaptionOverflow> CaptionFit::cuts(const plat::forms::Form& form) {
    std::vector<PlacedCaption> placed;
    measure(form, placed);
    std::vector<CaptionOverflow> found;
    // A caption that fits its control is still cut where its container ends, or where a
    // control shown above it (stacked later in the same container) lies over part of it: an
    // opaque control with its body, a transparent label with its text. A caption wholly
    // outside its container or wholly under opaque controls is not seen at all: the window
    // keeps it there on purpose (a compact window, a button that comes out from under
    // another), so it is not cut. A transparent label over the same text is its shadow.
    for (const PlacedCaption& p : placed) {
        const QWidget* w = p.control->widget();
        const QWidget* parent = w->parentWidget();
        if (!parent || !w->isVisibleTo(&form)) // nothing cuts what is not shown
            continue;
        const QRect inside = p.rect.intersected(parent->rect());
        if (inside.isEmpty())
            continue;
        if (inside != p.rect) {
            const int room = inside.left() > p.rect.left() ? 0 : inside.width();
            found.push_back({p.control->fullName(), p.text, p.rect.width(), room,
                             QStringLiteral("the edge of its container")});
            continue;
        }
        // The controls over it: the opaque ones with their bodies, which together may hide
        // the caption whole; a transparent label's text cuts it at once.
        const QObjectList& stack = parent->children();
        QRegion covered;
        const QWidget* firstOver = nullptr;
        const QWidget* textOver = nullptr;
        QRect textRect;
        for (const QObject* child : stack.mid(stack.indexOf(w) + 1)) {
            const auto* other = qobject_cast<const QWidget*>(child);
            if (!other || other->isHidden() || !other->geometry().intersects(p.ink) ||
                strokeOnly(form, other))
                continue;
            const auto* label = qobject_cast<const QLabel*>(other);
            if (label && !label->autoFillBackground()) {
                const auto text = std::find_if(placed.begin(), placed.end(), [&](const PlacedCaption& c) {
                    return c.control->widget() == other;
                });
                if (!textOver && text != placed.end() && text->text != p.text &&
                    text->rect.intersects(p.ink)) {
                    textOver = other;
                    textRect = text->rect;
                }
                continue;
            }
            covered += other->geometry();
            if (!firstOver)
                firstOver = other;
        }
        if (!covered.isEmpty() && QRegion(p.ink).subtracted(covered).isEmpty())
            continue; // wholly under other controls: not seen
        const QWidget* by = textOver ? textOver : firstOver;
        if (!by)
            continue;
        const QRect over = textOver ? textRect : by->geometry();
        found.push_back(
            {p.control->fullName(), p.text, p.rect.width(), std::max(0, over.left() - p.rect.left()),
             by->objectName().isEmpty() ? QStringLiteral("a control over it") : by->objectName()});
    }
    return found;
}

std::vector<CaptionOverflow> CaptionFit::textOverflows(const plat::forms::Form& form) {
    std::vector<CaptionOverflow> found;
    for (plat::forms::Control* c : form.controls()) {
        auto* box = qobject_cast<QLineEdit*>(c->widget());
        if (!box || !box->isVisibleTo(&form) || box->text().isEmpty())
            continue;
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth =
            box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QMargins margins = box->textMargins();
        // The line edit keeps two pixels on each side of its text.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() -
                         margins.left() - margins.right() - 4;
        const int needed = QFontMetrics(box->font()).horizontalAdvance(box->text());
        if (needed > room)
            found.push_back({c->fullName(), box->text(), needed, room, QString()});
    }
    return found;
}

namespace {

bool holdsMarkedCapitals(const QString& text) {
    for (const QChar c : text)
        if (c == QChar(0xC4) || c == QChar(0xD6) || c == QChar(0xDC))
            return true;
    return false;
}

int channelGap(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The rows from the highest to the lowest that hold ink of a text: pixels at least a quarter
// of the way from the background to the text's colour (and not a selection's background).
int inkHeight(const QImage& image, QRect area, QRgb background, QRgb text, std::optional<QRgb> selection,
              std::pair<int, int> skipColumns) {
    area &= image.rect();
    const int needed = std::max(1, channelGap(background, text) / 4);
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (x >= skipColumns.first && x < skipColumns.second)
                continue;
            const QRgb p = image.pixel(x, y);
            if (channelGap(p, background) < needed || (selection && channelGap(p, *selection) < needed))
                continue;
            if (top < 0)
                top = y;
            bottom = y;
            break;
        }
    return top < 0 ? 0 : bottom - top + 1;
}

// The colour most of the area shows.
QRgb commonColour(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? qRgb(255, 255, 255) : most->first;
}

// How high the text's ink is drawn alone in this font, on one line and nothing cut.
int inkHeightAlone(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage alone(metrics.horizontalAdvance(text) + 2 * metrics.height(), 3 * metrics.height(),
                 QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(metrics.height(), metrics.height() + metrics.ascent()), text);
    painter.end();
    return inkHeight(alone, alone.rect(), qRgb(255, 255, 255), qRgb(0, 0, 0), std::nullopt, {0, 0});
}

// The shown one-line texts whose ink the control draws less high than the text alone in the
// same font; only those with the marked capitals when onlyMarked.
std::vector<CaptionOverflow> inkCuts(const plat::forms::Form& form, bool onlyMarked) {
    std::vector<CaptionOverflow> found;
    for (plat::forms::Control* c : form.controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(&form))
            continue;
        auto* box = qobject_cast<QLineEdit*>(w);
        auto* label = qobject_cast<QLabel*>(w);
        if (!box && !(label && hasCaption(c->kind())))
            continue;
        const QString text =
            box ? box->displayText() : shownText(c->get(QStringLiteral("Caption")).toString());
        if ((onlyMarked && !holdsMarkedCapitals(text)) || text.contains(QLatin1Char('\n')))
            continue;
        const QFont font = drawnFont(*w);
        const QImage drawn = w->grab().toImage();
        QRect area = label ? label->contentsRect() : w->rect();
        std::pair<int, int> caret{0, 0};
        std::optional<QRgb> selection;
        if (box) {
            QStyleOptionFrame option;
            option.initFrom(box);
            option.lineWidth =
                box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
            // Less the line the style draws round a box that has the focus.
            area = box->style()
                       ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                       .adjusted(2, 2, -2, -2);
            // Only a text the box shows whole is judged; the caret is no ink of it.
            if (QFontMetrics(font).horizontalAdvance(text) > area.width())
                continue;
            const QRect at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            caret = {at.left(), at.right() + 1};
            if (box->hasSelectedText())
                selection = box->palette().color(QPalette::Highlight).rgb();
        }
        if (label && label->wordWrap() && QFontMetrics(font).horizontalAdvance(text) > area.width())
            continue; // broken into lines
        const QRgb background = commonColour(drawn, area);
        const QRgb ink = w->palette().color(box ? QPalette::Text : w->foregroundRole()).rgb();
        const int shown = inkHeight(drawn, area, background, ink, selection, caret);
        const int alone = inkHeightAlone(text, font);
        if (shown < alone)
            found.push_back({c->fullName(), text, alone, shown,
                             onlyMarked ? QStringLiteral("the marks of its capitals cut")
                                        : QStringLiteral("its letters cut")});
    }
    return found;
}

} // namespace

std::vector<CaptionOverflow> CaptionFit::marksCut(const plat::forms::Form& form) {
    return inkCuts(form, true);
}

std::vector<CaptionOverflow> CaptionFit::inkCut(const plat::forms::Form& form) {
    return inkCuts(form, false);
}

std::optional<CaptionOverflow> CaptionFit::titleCut(const QWidget& window) {
    const int needed = plat::forms::TitleBar::textWidth(window);
    const int room = plat::forms::TitleBar::textRoom(window);
    if (needed <= room)
        return std::nullopt;
    return CaptionOverflow{QStringLiteral("title"), window.windowTitle(), needed, room, {}};
}

} // namespace suite::test
