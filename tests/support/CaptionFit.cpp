#include "tests/support/CaptionFit.h"

#include "platform/forms/Form.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <climits>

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

} // namespace

std::vector<CaptionOverflow> CaptionFit::overflows(const plat::forms::Form& form) {
    std::vector<CaptionOverflow> found;
    for (plat::forms::Control* c : form.controls()) {
        QWidget* w = c->widget();
        if (!w || !hasCaption(c->kind()))
            continue;
        const QString text = shownText(c->get(QStringLiteral("Caption")).toString());
        if (text.trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(w->font());
        const int room = w->width() - decoration(c->kind(), *w);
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
                found.push_back({c->fullName(), text, lines.width(), room});
            else if (linesNeeded > linesHeld) // told in pixels of height
                found.push_back({c->fullName(), text, lines.height(), w->height()});
            continue;
        }
        int needed = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            needed = std::max(needed, metrics.horizontalAdvance(line));
        if (needed > room)
            found.push_back({c->fullName(), text, needed, room});
    }
    return found;
}

} // namespace suite::test
